/*
 * Builds a read-only view of a project for the lint checks. The constructor copies the package's
 * entry names when there is a package. It then works out presence: the objects that can stand in
 * each room, starting from placements and the game-room extras, then following addobj and
 * changeobj actions until nothing new appears. Lookups, room choice and action walks read the
 * project through a held reference, so the project must outlive the view. The picture helpers load
 * a set on every call and turn any exception into nullopt.
 */
#include "lint/game_view.h"

#include "ondrel/vocabulary.h"

namespace ondrel::lint {

std::string ObjectWhere(const std::string& object) {
    return "object \"" + object + "\"";
}

std::string EventWhere(const std::string& object, int event) {
    return ObjectWhere(object) + " event " + std::to_string(event);
}

std::string ActionWhere(const std::string& object, int event, int action) {
    return EventWhere(object, event) + " action " + std::to_string(action);
}

std::string RoomWhere(const std::string& room) {
    return "room \"" + room + "\"";
}

GameView::GameView(const editor::Project& project) : project_(project) {
    if (project.package)
        for (std::string& name : project.package->EntryNames()) entries_.insert(std::move(name));
    FollowPresence();
}

const tobjrec* GameView::FindObject(const std::string& name) const {
    int slot = editor::FindSlot(project_.objects, name);
    return slot < 0 ? nullptr : &project_.objects[slot];
}

const troomrec* GameView::FindRoom(const std::string& name) const {
    int slot = editor::FindSlot(project_.rooms, name);
    return slot < 0 ? nullptr : &project_.rooms[slot];
}

std::string GameView::StartRoom() const {
    const std::string& main = project_.prefs.mainchar;
    std::string start;
    if (main.empty()) return start;
    // The loop never breaks, so the last room in stored order that places the main character wins;
    // if rooms A and C both place it, the result is C.
    for (const troomrec& room : project_.rooms.stored_slots()) {
        if (room.name.empty()) continue;
        for (const troomobjrec& entry : room.objects)
            if (entry.objname == main) start = room.name;
    }
    return start;
}

std::string GameView::FirstRoom() const {
    const std::string& menu = project_.prefs.menuroom;
    // A menu room that names a missing room gives an empty result; it does not fall back to the
    // start room.
    if (menu != words::kNone) return FindRoom(menu) ? menu : std::string();
    return StartRoom();
}

void GameView::ForEachAction(const ActionVisitor& visit) const {
    for (const tobjrec& obj : project_.objects.stored_slots()) {
        if (obj.name.empty()) continue;
        // Indexes are positions in the vectors, so empty slots are skipped but still counted: if
        // only events 0 and 2 are filled, they are reported as 0 and 2.
        for (int e = 0; e < static_cast<int>(obj.events.size()); ++e) {
            if (obj.events[e].event.empty()) continue;
            for (int a = 0; a < static_cast<int>(obj.events[e].actions.size()); ++a)
                if (!obj.events[e].actions[a].command.empty())
                    visit(obj, e, a, obj.events[e].actions[a]);
        }
    }
}

void GameView::FollowPresence() {
    const tinvrec& inv = project_.inventory;
    for (const troomrec& room : project_.rooms.stored_slots()) {
        if (room.name.empty()) continue;
        std::set<std::string>& here = presence_[room.name];
        for (const troomobjrec& entry : room.objects)
            if (!entry.objname.empty()) here.insert(entry.objname);
        // Only game rooms get the main character and the inventory panel's objects.
        if (!room.gameroom) continue;
        if (!project_.prefs.mainchar.empty()) here.insert(project_.prefs.mainchar);
        for (const troomobjrec& entry : inv.objects)
            if (!entry.objname.empty()) here.insert(entry.objname);
    }
    // Scripts add objects to rooms and change objects into others; follow them until nothing new
    // turns up.
    bool grew = true;
    // Each pass only inserts names and never removes them, so the loop stops after a pass that
    // adds nothing. An object added to room X lets its own actions target X in the same pass or a
    // later one.
    while (grew) {
        grew = false;
        ForEachAction([&](const tobjrec& owner, int, int, const tactionrec& a) {
            const bool adds = a.command == "addobj" && a.str4 == "room";
            const bool changes = a.command == "changeobj";
            if (!adds && !changes) return;
            // addobj takes the object from str1 and changeobj takes it from str3; str2 names the
            // target room in both.
            const std::string& added = adds ? a.str1 : a.str3;
            if (added.empty() || added == words::kNone) return;
            std::set<std::string> targets;
            // words::kActual stands for every room the owner can stand in as known so far; any
            // other name counts only if that room exists.
            if (a.str2 == words::kActual)
                targets = RoomsOf(owner.name);
            else if (FindRoom(a.str2))
                targets.insert(a.str2);
            for (const std::string& room : targets)
                grew = presence_[room].insert(added).second || grew;
        });
    }
}

const std::set<std::string>& GameView::ObjectsIn(const std::string& room) const {
    // Unknown rooms get a shared empty set, so callers always receive a valid reference.
    static const std::set<std::string> none;
    auto found = presence_.find(room);
    return found == presence_.end() ? none : found->second;
}

std::set<std::string> GameView::RoomsOf(const std::string& object) const {
    std::set<std::string> rooms;
    for (const auto& [room, objects] : presence_)
        if (objects.count(object)) rooms.insert(room);
    return rooms;
}

std::optional<PngSize> GameView::BackgroundSize(const troomrec& room) const {
    if (room.background.empty()) return std::nullopt;
    return FirstPictureSize("rooms\\" + room.name + "\\" + room.background);
}

std::optional<PngSize> GameView::FirstPictureSize(const std::string& entry) const {
    // Any exception from loading or from reading the size of the first picture becomes nullopt.
    try {
        PictureSet set = project_.package->LoadPictures(entry);
        if (set.items.empty()) return std::nullopt;
        return ReadPngSize(set.items.front().png, entry);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<Image> GameView::WalkMask(const troomrec& room) const {
    if (room.walkmask.empty()) return std::nullopt;
    const std::string entry = "rooms\\" + room.name + "\\" + room.walkmask;
    try {
        PictureSet set = project_.package->LoadPictures(entry);
        if (!set.items.empty()) return DecodePngRaw(set.items.front().png, entry);
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

}  // namespace ondrel::lint
