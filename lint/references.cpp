/*
 * Lists every name that the project's records and scripts use (objects, rooms, cursors, music,
 * sprites, sounds, paths and events), each with where it sits and what it is there. It can also
 * hand out the writable fields behind those names for renaming. One set of templated Collect
 * functions serves both uses: with Str = const std::string they read the whole project for
 * CollectReferences, and with std::string they walk one record for NameFields. WhoNames filters
 * the read-only list to the places that name one item.
 */
#include "lint/references.h"

#include <set>
#include <type_traits>

#include "ondrel/vocabulary.h"

namespace ondrel::lint {

namespace {

using editor::ItemKind;

bool NamesSomething(const std::string& name) {
    return !name.empty() && name != words::kNone;
}

// Walks records read-only (Str = const std::string) for the lists of names, or changeable
// (Str = std::string) for renames; each name keeps the field it is written in, or none when the
// name is derived ("<self>" resolved, a fixed file name).
template <class Str>
class Collector {
  public:
    // field is null for derived names, and those can never be rewritten.
    struct Found {
        NameRef ref;
        Str* field = nullptr;
    };

    // Only a reference to the output vector is kept, so that vector must outlive the collector.
    explicit Collector(std::vector<Found>& out) : out_(out) {}

    // Where the next names sit.
    void At(std::string where, std::optional<ItemKind> item, std::string itemname) {
        // Every name added after this call carries this place until the next At, which is why each
        // group of names starts with an At.
        where_ = std::move(where);
        item_ = item;
        itemname_ = std::move(itemname);
    }

    // A name written in `field`.
    void Add(RefKind kind, Str& field, std::string what, std::string scope = {}) {
        // Written names always use slot 0; only derived event references carry a slot number.
        Push(kind, field, &field, std::move(what), std::move(scope), 0);
    }
    // A name that no field holds as it is.
    void Derived(RefKind kind, const std::string& name, std::string what, std::string scope = {},
                 int slot = 0) {
        Push(kind, name, nullptr, std::move(what), std::move(scope), slot);
    }

  private:
    void Push(RefKind kind, const std::string& name, Str* field, std::string what,
              std::string scope, int slot) {
        // Empty fields and kNone produce no reference, so blank slots add nothing.
        if (!NamesSomething(name)) return;
        // Only Room references drop kActual; the same word in another kind passes through.
        if (kind == RefKind::Room && name == words::kActual) return;
        // The written flag is true exactly when a field backs the name; renaming matches only
        // written references.
        out_.push_back(Found{
            NameRef{kind, name, std::move(scope), slot, std::move(what), where_, item_, itemname_,
                    field != nullptr},
            field});
    }

    std::vector<Found>& out_;
    std::string where_, itemname_;
    std::optional<ItemKind> item_;
};

// ObjectFolder("door") gives "objects\door\", the scope used for that object's pictures.
std::string ObjectFolder(const std::string& object) {
    return "objects\\" + object + "\\";
}

template <class Str, class Obj>
void CollectObject(Collector<Str>& c, Obj& obj) {
    c.At(ObjectWhere(obj.name), ItemKind::Object, obj.name);
    // When resobject is kSelf, the object's sprite and extmask come from its own folder. Otherwise
    // resobject names another object whose folder holds them. Example: guard with resobject
    // soldier looks up its sprite in "objects\soldier\" but its invsprite in "objects\guard\".
    const bool self = obj.resobject == words::kSelf;
    if (!self) c.Add(RefKind::Object, obj.resobject, "resobject");
    const std::string shared = ObjectFolder(self ? obj.name : obj.resobject);
    const std::string own = ObjectFolder(obj.name);
    c.Add(RefKind::Sprite, obj.sprite, "sprite", shared);
    c.Add(RefKind::Sprite, obj.extmask, "extmask", shared);
    const std::pair<const char*, Str*> fields[] = {
        {"invsprite", &obj.invsprite}, {"dropsprite", &obj.dropsprite}, {"walkleft", &obj.walkleft},
        {"walkright", &obj.walkright}, {"walkup", &obj.walkup},         {"walkdown", &obj.walkdown},
        {"standleft", &obj.standleft}, {"standright", &obj.standright}, {"standup", &obj.standup},
        {"standdown", &obj.standdown}};
    // The ten pictures listed above are always looked up in the object's own folder.
    for (const auto& [field, value] : fields) c.Add(RefKind::Sprite, *value, field, own);
    c.Add(RefKind::Cursor, obj.cursor, "cursor");
}

template <class Str, class Ev>
void CollectEvent(Collector<Str>& c, const std::string& owner, int e, Ev& ev) {
    c.At(EventWhere(owner, e), ItemKind::Object, owner);
    // Only onusewith and transmute events name objects; other event kinds add nothing.
    if (ev.event == "onusewith") c.Add(RefKind::Object, ev.str1, "onusewith str1");
    if (ev.event == "transmute") {
        c.Add(RefKind::Object, ev.str1, "transmute str1");
        c.Add(RefKind::Object, ev.str2, "transmute str2");
    }
}

// The object slot of an action, "<self>" being the owner.
std::string Target(const std::string& slot, const std::string& owner) {
    // Any other value, including empty or kNone, is returned unchanged.
    return slot == words::kSelf ? owner : slot;
}

template <class Str, class Act>
void CollectAction(Collector<Str>& c, const std::string& owner, int e, int p, Act& a) {
    c.At(ActionWhere(owner, e, p), ItemKind::Object, owner);
    // The command is copied as a std::string so it can be compared and joined into labels such as
    // "playsnd str2" for either Str type.
    const std::string cmd = a.command;
    auto slot = [&](const char* field) { return cmd + " " + field; };
    // kSelf becomes a derived reference to the owner, with no field, so a rename never rewrites
    // the kSelf word itself.
    auto object = [&](Str& value, const char* field) {
        if (value == words::kSelf)
            c.Derived(RefKind::Object, owner, slot(field));
        else
            c.Add(RefKind::Object, value, slot(field));
    };
    auto room = [&](Str& value, const char* field) { c.Add(RefKind::Room, value, slot(field)); };
    // Commands whose first two slots are an object and the room to find it in.
    static const std::set<std::string> objectinroom = {
        "deleteobj",   "changeobj", "changexy",  "deleteevent", "changevar",
        "setinactive", "ifvar",     "changecur", "changedepth", "setcharspr"};
    // This set does not exclude the chain below: changeobj, deleteevent and changecur get further
    // slots there as well.
    if (objectinroom.count(cmd)) {
        object(a.str1, "str1");
        room(a.str2, "str2");
    }
    if (cmd == "addobj") {
        object(a.str1, "str1");
        // The room slot of addobj counts only when str4 is "room".
        if (a.str4 == "room") room(a.str2, "str2");
    } else if (cmd == "changeobj") {
        object(a.str3, "str3");
    } else if (cmd == "changespr" || cmd == "playanim") {
        // The target is resolved before object() runs, so kSelf already stands for the owner.
        const std::string target = Target(a.str1, owner);
        object(a.str1, "str1");
        // "<self>" in the folder slot is the script's owner for changespr, the animated object
        // for playanim.
        const std::string folder =
            a.str2 == words::kSelf ? (cmd == "playanim" ? target : owner) : std::string(a.str2);
        // Example: in a script of hero with str1 door and str2 kSelf, playanim takes its picture
        // from door's folder and changespr from hero's.
        if (a.str2 == words::kSelf)
            c.Derived(RefKind::Object, folder, slot("str2"));
        else
            c.Add(RefKind::Object, a.str2, slot("str2"));
        if (cmd == "changespr") room(a.str3, "str3");
        // changespr keeps its room in str3 and its picture in str4; playanim keeps its picture in
        // str3.
        c.Add(RefKind::Sprite, cmd == "changespr" ? a.str4 : a.str3,
              slot(cmd == "changespr" ? "str4" : "str3"), ObjectFolder(folder));
    } else if (cmd == "deleteevent") {
        // An event number in num1 refers to an event of the resolved object. With kNone in str1 no
        // event is named.
        if (a.str1 != words::kNone)
            c.Derived(RefKind::Event, Target(a.str1, owner), slot("num1"), {}, a.num1);
    } else if (cmd == "callevent") {
        // callevent always names an event of the owner itself.
        c.Derived(RefKind::Event, owner, slot("num1"), {}, a.num1);
    } else if (cmd == "playsnd") {
        const std::string folder = Target(a.str1, owner);
        object(a.str1, "str1");
        // The scope of a wave is the bare object name, unlike sprite scopes, which are folder
        // paths.
        c.Add(RefKind::Wave, a.str2, slot("str2"), folder);
    } else if (cmd == "showhint" || cmd == "walkto" || cmd == "setslotspr") {
        object(a.str1, "str1");
    } else if (cmd == "changeroom") {
        room(a.str1, "str1");
        // The path scope is the room name. With kActual no room is known, so the path is not
        // listed.
        if (a.str1 != words::kActual) c.Add(RefKind::Path, a.str2, slot("str2"), a.str1);
    } else if (cmd == "changebg") {
        room(a.str1, "str1");
        // The background is looked up in the named room's folder, and again only when a room is
        // named.
        if (a.str1 != words::kActual)
            c.Add(RefKind::Sprite, a.str2, slot("str2"), "rooms\\" + a.str1 + "\\");
    } else if (cmd == "startdialog") {
        const std::string folder = Target(a.str1, owner);
        object(a.str1, "str1");
        c.Add(RefKind::Sprite, a.str2, slot("str2"), ObjectFolder(folder));
    } else if (cmd == "changecur") {
        // The object and room of changecur come from the objectinroom set above; only its cursor
        // is added here.
        c.Add(RefKind::Cursor, a.str3, slot("str3"));
    } else if (cmd == "ifinvsubj") {
        object(a.str1, "str1");
    } else if (cmd == "changemusic") {
        room(a.str1, "str1");
        // changemusic names a music item here; MusicFile references come only from music records.
        c.Add(RefKind::Music, a.str2, slot("str2"));
    }
}

// Slot i of `list`, writable when the record is being changed.
template <class L>
auto& SlotOf(L& list, std::size_t i) {
    // A const list is only indexed. A changeable one goes through Edit, whose result is what
    // callers write into when renaming.
    if constexpr (std::is_const_v<L>)
        return list[i];
    else
        return list.Edit(i);
}

// Each non-empty action of each non-empty event, in slot order.
template <class Str, class Obj>
void CollectActions(Collector<Str>& c, Obj& obj) {
    const std::string owner = obj.name;
    for (int e = 0; e < static_cast<int>(obj.events.size()); ++e) {
        // Empty event and action slots are skipped, so unused slots never produce references.
        if (obj.events[e].event.empty()) continue;
        for (int p = 0; p < static_cast<int>(obj.events[e].actions.size()); ++p)
            if (!obj.events[e].actions[p].command.empty())
                CollectAction(c, owner, e, p, SlotOf(SlotOf(obj.events, e).actions, p));
    }
}

template <class Str, class Room>
void CollectRoom(Collector<Str>& c, Room& room) {
    const std::string folder = "rooms\\" + room.name + "\\";
    c.At(RoomWhere(room.name), ItemKind::Room, room.name);
    c.Add(RefKind::Sprite, room.background, "background", folder);
    c.Add(RefKind::Sprite, room.walkmask, "walkmask", folder);
    c.Add(RefKind::Music, room.music, "music");
    for (int i = 0; i < static_cast<int>(room.objects.size()); ++i) {
        // Each placed object gets its own place label with its index, so findings point at the
        // exact entry.
        c.At(RoomWhere(room.name) + " object " + std::to_string(i), ItemKind::Room, room.name);
        c.Add(RefKind::Object, room.objects[i].objname, "objname");
    }
    for (int i = 0; i < static_cast<int>(room.zones.size()); ++i) {
        auto& zone = room.zones[i];
        // Unused zone slots are skipped entirely, together with their destination and cursor.
        if (!zone.used) continue;
        c.At(RoomWhere(room.name) + " zone " + std::to_string(i), ItemKind::Room, room.name);
        c.Add(RefKind::Room, zone.destroom, "destroom");
        // The path is scoped by the zone's destination room; WhoNames and renaming use that scope
        // to tie a path to its room.
        c.Add(RefKind::Path, zone.destpath, "destpath", zone.destroom);
        c.Add(RefKind::Cursor, zone.cursor, "cursor");
    }
}

template <class Str, class Prefs>
void CollectPrefs(Collector<Str>& c, Prefs& prefs) {
    // Preferences have no item name, so their references carry an empty itemname.
    c.At("preferences", ItemKind::Preferences, "");
    c.Add(RefKind::Object, prefs.mainchar, "mainchar");
    c.Add(RefKind::Cursor, prefs.defcursor, "defcursor");
    c.Add(RefKind::Cursor, prefs.handcursor, "handcursor");
    c.Add(RefKind::Room, prefs.menuroom, "menuroom");
}

template <class Str, class Inv>
void CollectInventory(Collector<Str>& c, Inv& inv) {
    for (int i = 0; i < static_cast<int>(inv.shells.size()); ++i) {
        if (!inv.shells[i].used) continue;
        c.At("inventory cell " + std::to_string(i), ItemKind::Inventory, "");
        c.Add(RefKind::Object, inv.shells[i].objname, "objname");
    }
    // Inventory objects are not filtered by a used flag; only empty names are dropped, in Push.
    for (int i = 0; i < static_cast<int>(inv.objects.size()); ++i) {
        c.At("inventory object " + std::to_string(i), ItemKind::Inventory, "");
        c.Add(RefKind::Object, inv.objects[i].objname, "objname");
    }
}

template <class Rec, class Walk>
std::vector<NameField> FieldsOf(Rec& record, Walk walk) {
    // The collector is always the writable kind. Derived names have no field and are dropped from
    // the result.
    std::vector<Collector<std::string>::Found> found;
    Collector<std::string> c(found);
    walk(c, record);
    std::vector<NameField> out;
    for (auto& f : found)
        if (f.field) out.push_back(NameField{std::move(f.ref), f.field});
    return out;
}

}  // namespace

std::vector<NameRef> CollectReferences(const GameView& game) {
    const editor::Project& project = game.project();
    using Str = const std::string;
    std::vector<Collector<Str>::Found> found;
    Collector<Str> c(found);

    CollectPrefs(c, project.prefs);
    CollectInventory(c, project.inventory);
    for (const tcursorrec& cursor : project.cursors.stored_slots()) {
        if (cursor.name.empty()) continue;
        c.At("cursor \"" + cursor.name + "\"", ItemKind::Cursor, cursor.name);
        // Each cursor's picture set is the fixed file sprite.dxg in its own folder; no field holds
        // it, so it is derived.
        c.Derived(RefKind::Sprite, "sprite.dxg", "picture set", "cursors\\" + cursor.name + "\\");
    }
    for (const tmusicrec& music : project.musics.stored_slots()) {
        // Music records without a file name add nothing, not even a place.
        if (music.name.empty() || music.filename.empty()) continue;
        c.At("music \"" + music.name + "\"", ItemKind::Music, music.name);
        c.Add(RefKind::MusicFile, music.filename, "filename");
    }
    for (const troomrec& room : project.rooms.stored_slots())
        if (!room.name.empty()) CollectRoom(c, room);
    for (const tobjrec& obj : project.objects.stored_slots()) {
        if (obj.name.empty()) continue;
        CollectObject(c, obj);
        for (int e = 0; e < static_cast<int>(obj.events.size()); ++e)
            if (!obj.events[e].event.empty()) CollectEvent(c, obj.name, e, obj.events[e]);
    }
    for (const tobjrec& obj : project.objects.stored_slots())
        if (!obj.name.empty()) CollectActions(c, obj);

    std::vector<NameRef> refs;
    refs.reserve(found.size());
    // The references are moved out of the Found entries, which are discarded.
    for (auto& f : found) refs.push_back(std::move(f.ref));
    return refs;
}

std::vector<NameField> NameFields(tobjrec& obj) {
    // Every event and action in use is stored first, highest slot first, so that the fields
    // handed out stay where they are while the others are collected.
    for (std::size_t e = obj.events.size(); e-- > 0;) {
        if (obj.events[e].event.empty()) continue;
        teventrec& ev = obj.events.Edit(e);
        for (std::size_t p = ev.actions.size(); p-- > 0;)
            if (!ev.actions[p].command.empty()) {
                // Only the highest used action of each event goes through Edit here; the break
                // leaves the lower ones to the collection below.
                ev.actions.Edit(p);
                break;
            }
    }
    return FieldsOf(obj, [](auto& c, tobjrec& o) {
        CollectObject(c, o);
        for (int e = 0; e < static_cast<int>(o.events.size()); ++e)
            if (!o.events[e].event.empty()) CollectEvent(c, o.name, e, o.events.Edit(e));
        CollectActions(c, o);
    });
}

std::vector<NameField> NameFields(troomrec& room) {
    // Rooms, preferences and the inventory need no staging step; the collector is handed the
    // record directly.
    return FieldsOf(room, [](auto& c, troomrec& r) { CollectRoom(c, r); });
}

std::vector<NameField> NameFields(tprefsrec& prefs) {
    return FieldsOf(prefs, [](auto& c, tprefsrec& p) { CollectPrefs(c, p); });
}

std::vector<NameField> NameFields(tinvrec& inv) {
    return FieldsOf(inv, [](auto& c, tinvrec& i) { CollectInventory(c, i); });
}

std::vector<std::string> WhoNames(const editor::Project& project, editor::Table table,
                                  const std::string& name) {
    using editor::ItemKind;
    using editor::Table;
    // What the table's items are named as, and the window of their own records.
    const auto [kind, own] = [table]() -> std::pair<RefKind, ItemKind> {
        // Each table maps to the reference kind that names its items and to the item kind of its
        // own window.
        switch (table) {
            case Table::Objects:
                return {RefKind::Object, ItemKind::Object};
            case Table::Rooms:
                return {RefKind::Room, ItemKind::Room};
            case Table::Cursors:
                return {RefKind::Cursor, ItemKind::Cursor};
            case Table::Music:
                return {RefKind::Music, ItemKind::Music};
        }
        // Reached only by a table value outside the switch, which is then treated like objects.
        return {RefKind::Object, ItemKind::Object};
    }();
    GameView game(project);
    std::vector<std::string> lines;
    for (const NameRef& ref : CollectReferences(game)) {
        // Example: for room hall, hall's own zones are skipped even when they lead back into hall.
        if (ref.item == own && ref.itemname == name) continue;  // the item's own record
        const bool names =
            (ref.kind == kind && ref.name == name) ||
            (kind == RefKind::Room && ref.kind == RefKind::Path && ref.scope == name);
        if (names) lines.push_back(ref.where + ": " + ref.what);
    }
    return lines;
}

}  // namespace ondrel::lint
