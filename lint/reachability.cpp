/*
 * Finds rooms the player can never get to, and objects that some event or script needs as a
 * subject but that the player can never obtain. Rooms are searched breadth-first from the first
 * room, following used zones and the changeroom and newgame actions of objects placed in each
 * room. The obtainable set starts with what stands in rooms and fills inventory cells, then grows
 * until nothing new appears. Both checks append warnings to the same list, rooms first.
 */
#include <deque>

#include "lint/checks.h"
#include "ondrel/vocabulary.h"

namespace ondrel::lint {

namespace {

// Rooms that the scripts of objects in `room` lead to: changeroom, and newgame to the start.
std::set<std::string> ScriptExits(const GameView& game, const std::string& room) {
    // Actions count only when their owning object is among the objects of this room.
    std::set<std::string> exits;
    const std::set<std::string>& here = game.ObjectsIn(room);
    game.ForEachAction([&](const tobjrec& owner, int, int, const tactionrec& a) {
        if (!here.count(owner.name)) return;
        // A changeroom to the kActual word names no particular room, so it adds no exit.
        if (a.command == "changeroom" && a.str1 != words::kActual) exits.insert(a.str1);
        // newgame leads to the start room from whatever room it runs in.
        if (a.command == "newgame") exits.insert(game.StartRoom());
    });
    return exits;
}

void CheckRooms(const GameView& game, std::vector<Finding>& out) {
    const std::string first = game.FirstRoom();
    // Without a first room there is nothing to search from, so no room is reported.
    if (first.empty()) return;
    // The first room is marked reached before the loop. insert(...).second below queues each name
    // only once, so every room is visited at most once and the loop ends.
    std::set<std::string> reached{first};
    std::deque<std::string> todo{first};
    while (!todo.empty()) {
        const std::string name = todo.front();
        todo.pop_front();
        const troomrec* room = game.FindRoom(name);
        // A name that is reached but has no room record stays in reached and is not expanded.
        if (!room) continue;
        std::set<std::string> exits = ScriptExits(game, name);
        for (const tzonerec& zone : room->zones)
            if (zone.used) exits.insert(zone.destroom);
        // Empty destinations are dropped. Example: first room A has a zone to B, and B has no
        // exits. A gameroom C that nothing leads to is the only room reported.
        for (const std::string& exit : exits)
            if (!exit.empty() && reached.insert(exit).second) todo.push_back(exit);
    }
    // Only named rooms with gameroom set are checked; rooms without that flag are never warned
    // about.
    for (const troomrec& room : game.project().rooms)
        if (!room.name.empty() && room.gameroom && !reached.count(room.name))
            out.push_back(
                Finding{Severity::Warning, "unreachable-room", RoomWhere(room.name),
                        "no zone, changeroom or menu leads here from room \"" + first + "\"",
                        editor::ItemKind::Room, room.name});
}

// Everything the player can come to have: objects standing in rooms, cells filled at the start,
// what scripts of those add, and what transmuting two of them gives.
std::set<std::string> Obtainable(const GameView& game) {
    const editor::Project& project = game.project();
    std::set<std::string> have;
    for (const troomrec& room : project.rooms.stored_slots())
        if (!room.name.empty())
            for (const std::string& name : game.ObjectsIn(room.name)) have.insert(name);
    for (const tshellrec& cell : project.inventory.shells)
        if (cell.used && !cell.objname.empty()) have.insert(cell.objname);
    // Passes repeat until one adds nothing. Example: a key stands in a room, its script adds lamp,
    // and lamp transmutes with key into torch. Pass one gains lamp and then torch; pass two gains
    // nothing and ends the loop.
    bool grew = true;
    while (grew) {
        grew = false;
        auto gain = [&](const std::string& name) {
            // The insert runs before the ||, so it is never skipped, and grew stays true once any
            // insert in this pass has succeeded.
            if (!name.empty() && name != words::kNone) grew = have.insert(name).second || grew;
        };
        game.ForEachAction([&](const tobjrec& owner, int, int, const tactionrec& a) {
            // Only scripts of objects that are already obtainable can give anything.
            if (!have.count(owner.name)) return;
            if (a.command == "addobj") gain(a.str1);
            if (a.command == "changeobj") gain(a.str3);
        });
        // A transmute gives str2 only when both the object and its partner in str1 are already
        // held.
        for (const tobjrec& obj : project.objects.stored_slots())
            for (const teventrec& ev : obj.events)
                if (!obj.name.empty() && ev.event == "transmute" && have.count(obj.name) &&
                    have.count(ev.str1))
                    gain(ev.str2);
    }
    return have;
}

void CheckSubjects(const GameView& game, std::vector<Finding>& out) {
    const std::set<std::string> have = Obtainable(game);
    std::set<std::string> reported;
    auto need = [&](const std::string& subject, const std::string& where, const std::string& by,
                    const std::string& owner) {
        // Empty names, kNone and obtainable subjects need nothing.
        if (subject.empty() || subject == words::kNone || have.count(subject)) return;
        // Names that match no object are not reported here. Each subject is reported once, at the
        // first place that needs it.
        if (!game.FindObject(subject) || !reported.insert(subject).second) return;
        out.push_back(
            Finding{Severity::Warning, "unwinnable-subject", where,
                    by + " needs subject \"" + subject + "\", which nothing in the game gives",
                    editor::ItemKind::Object, owner});
    };
    for (const tobjrec& obj : game.project().objects) {
        if (obj.name.empty()) continue;
        for (int e = 0; e < static_cast<int>(obj.events.size()); ++e) {
            const teventrec& ev = obj.events[e];
            if (ev.event == "onusewith")
                need(ev.str1, EventWhere(obj.name, e), "onusewith", obj.name);
            if (ev.event == "transmute") {
                // A transmute needs both the object itself and its partner.
                need(obj.name, EventWhere(obj.name, e), "transmute", obj.name);
                need(ev.str1, EventWhere(obj.name, e), "transmute", obj.name);
            }
        }
    }
    // Script actions are checked after all events, so when both need the same subject the event's
    // place is the one reported.
    game.ForEachAction([&](const tobjrec& owner, int e, int p, const tactionrec& a) {
        if (a.command == "ifinvsubj")
            need(a.str1, ActionWhere(owner.name, e, p), "ifinvsubj", owner.name);
    });
}

}  // namespace

void CheckReachability(const GameView& game, std::vector<Finding>& out) {
    CheckRooms(game, out);
    CheckSubjects(game, out);
}

}  // namespace ondrel::lint
