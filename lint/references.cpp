#include "lint/references.h"

#include <set>

#include "ondrel/vocabulary.h"

namespace ondrel::lint {

namespace {

using editor::ItemKind;

bool NamesSomething(const std::string& name) {
    return !name.empty() && name != words::kNone;
}

class Collector {
  public:
    explicit Collector(std::vector<NameRef>& out) : out_(out) {}

    // Where the next names sit.
    void At(std::string where, std::optional<ItemKind> item, std::string itemname) {
        where_ = std::move(where);
        item_ = item;
        itemname_ = std::move(itemname);
    }

    void Add(RefKind kind, const std::string& name, std::string what, std::string scope = {},
             int slot = 0) {
        if (!NamesSomething(name)) return;
        if (kind == RefKind::Room && name == words::kActual) return;
        out_.push_back(
            NameRef{kind, name, std::move(scope), slot, std::move(what), where_, item_, itemname_});
    }

  private:
    std::vector<NameRef>& out_;
    std::string where_, itemname_;
    std::optional<ItemKind> item_;
};

std::string ObjectFolder(const std::string& object) {
    return "objects\\" + object + "\\";
}

void CollectObject(Collector& c, const tobjrec& obj) {
    c.At(ObjectWhere(obj.name), ItemKind::Object, obj.name);
    const bool self = obj.resobject == words::kSelf;
    if (!self) c.Add(RefKind::Object, obj.resobject, "resobject");
    const std::string shared = ObjectFolder(self ? obj.name : obj.resobject);
    const std::string own = ObjectFolder(obj.name);
    c.Add(RefKind::Sprite, obj.sprite, "sprite", shared);
    c.Add(RefKind::Sprite, obj.extmask, "extmask", shared);
    const std::pair<const char*, const std::string*> fields[] = {
        {"invsprite", &obj.invsprite}, {"dropsprite", &obj.dropsprite}, {"walkleft", &obj.walkleft},
        {"walkright", &obj.walkright}, {"walkup", &obj.walkup},         {"walkdown", &obj.walkdown},
        {"standleft", &obj.standleft}, {"standright", &obj.standright}, {"standup", &obj.standup},
        {"standdown", &obj.standdown}};
    for (const auto& [field, value] : fields) c.Add(RefKind::Sprite, *value, field, own);
    c.Add(RefKind::Cursor, obj.cursor, "cursor");
}

void CollectEvent(Collector& c, const tobjrec& obj, int e, const teventrec& ev) {
    c.At(EventWhere(obj.name, e), ItemKind::Object, obj.name);
    if (ev.event == "onusewith") c.Add(RefKind::Object, ev.str1, "onusewith str1");
    if (ev.event == "transmute") {
        c.Add(RefKind::Object, ev.str1, "transmute str1");
        c.Add(RefKind::Object, ev.str2, "transmute str2");
    }
}

// The object slot of an action, "<self>" being the owner.
std::string Target(const std::string& slot, const tobjrec& owner) {
    return slot == words::kSelf ? owner.name : slot;
}

void CollectAction(Collector& c, const tobjrec& owner, int e, int p, const tactionrec& a) {
    c.At(ActionWhere(owner.name, e, p), ItemKind::Object, owner.name);
    const std::string& cmd = a.command;
    auto slot = [&](const char* field) { return cmd + " " + field; };
    auto object = [&](const std::string& value, const char* field) {
        c.Add(RefKind::Object, Target(value, owner), slot(field));
    };
    auto room = [&](const std::string& value, const char* field) {
        c.Add(RefKind::Room, value, slot(field));
    };
    // Commands whose first two slots are an object and the room to find it in.
    static const std::set<std::string> objectinroom = {
        "deleteobj",   "changeobj", "changexy",  "deleteevent", "changevar",
        "setinactive", "ifvar",     "changecur", "changedepth", "setcharspr"};
    if (objectinroom.count(cmd)) {
        object(a.str1, "str1");
        room(a.str2, "str2");
    }
    if (cmd == "addobj") {
        object(a.str1, "str1");
        if (a.str4 == "room") room(a.str2, "str2");
    } else if (cmd == "changeobj") {
        object(a.str3, "str3");
    } else if (cmd == "changespr" || cmd == "playanim") {
        const std::string target = Target(a.str1, owner);
        object(a.str1, "str1");
        // "<self>" in the folder slot is the script's owner for changespr, the animated object
        // for playanim.
        const std::string folder =
            a.str2 == words::kSelf ? (cmd == "playanim" ? target : owner.name) : a.str2;
        c.Add(RefKind::Object, folder, slot("str2"));
        if (cmd == "changespr") room(a.str3, "str3");
        c.Add(RefKind::Sprite, cmd == "changespr" ? a.str4 : a.str3,
              slot(cmd == "changespr" ? "str4" : "str3"), ObjectFolder(folder));
    } else if (cmd == "deleteevent") {
        if (a.str1 != words::kNone)
            c.Add(RefKind::Event, Target(a.str1, owner), slot("num1"), {}, a.num1);
    } else if (cmd == "callevent") {
        c.Add(RefKind::Event, owner.name, slot("num1"), {}, a.num1);
    } else if (cmd == "playsnd") {
        const std::string folder = Target(a.str1, owner);
        object(a.str1, "str1");
        c.Add(RefKind::Wave, a.str2, slot("str2"), folder);
    } else if (cmd == "showhint" || cmd == "walkto" || cmd == "setslotspr") {
        object(a.str1, "str1");
    } else if (cmd == "changeroom") {
        room(a.str1, "str1");
        if (a.str1 != words::kActual) c.Add(RefKind::Path, a.str2, slot("str2"), a.str1);
    } else if (cmd == "changebg") {
        room(a.str1, "str1");
        if (a.str1 != words::kActual)
            c.Add(RefKind::Sprite, a.str2, slot("str2"), "rooms\\" + a.str1 + "\\");
    } else if (cmd == "startdialog") {
        const std::string folder = Target(a.str1, owner);
        object(a.str1, "str1");
        c.Add(RefKind::Sprite, a.str2, slot("str2"), ObjectFolder(folder));
    } else if (cmd == "changecur") {
        c.Add(RefKind::Cursor, a.str3, slot("str3"));
    } else if (cmd == "ifinvsubj") {
        object(a.str1, "str1");
    } else if (cmd == "changemusic") {
        room(a.str1, "str1");
        c.Add(RefKind::Music, a.str2, slot("str2"));
    }
}

void CollectRoom(Collector& c, const troomrec& room) {
    const std::string folder = "rooms\\" + room.name + "\\";
    c.At(RoomWhere(room.name), ItemKind::Room, room.name);
    c.Add(RefKind::Sprite, room.background, "background", folder);
    c.Add(RefKind::Sprite, room.walkmask, "walkmask", folder);
    c.Add(RefKind::Music, room.music, "music");
    for (int i = 0; i < static_cast<int>(room.objects.size()); ++i) {
        c.At(RoomWhere(room.name) + " object " + std::to_string(i), ItemKind::Room, room.name);
        c.Add(RefKind::Object, room.objects[i].objname, "objname");
    }
    for (int i = 0; i < static_cast<int>(room.zones.size()); ++i) {
        const tzonerec& zone = room.zones[i];
        if (!zone.used) continue;
        c.At(RoomWhere(room.name) + " zone " + std::to_string(i), ItemKind::Room, room.name);
        c.Add(RefKind::Room, zone.destroom, "destroom");
        c.Add(RefKind::Path, zone.destpath, "destpath", zone.destroom);
        c.Add(RefKind::Cursor, zone.cursor, "cursor");
    }
}

}  // namespace

std::vector<NameRef> CollectReferences(const GameView& game) {
    const editor::Project& project = game.project();
    std::vector<NameRef> refs;
    Collector c(refs);

    const tprefsrec& prefs = project.prefs;
    c.At("preferences", ItemKind::Preferences, "");
    c.Add(RefKind::Object, prefs.mainchar, "mainchar");
    c.Add(RefKind::Cursor, prefs.defcursor, "defcursor");
    c.Add(RefKind::Cursor, prefs.handcursor, "handcursor");
    c.Add(RefKind::Room, prefs.menuroom, "menuroom");

    const tinvrec& inv = project.inventory;
    for (int i = 0; i < static_cast<int>(inv.shells.size()); ++i) {
        if (!inv.shells[i].used) continue;
        c.At("inventory cell " + std::to_string(i), ItemKind::Inventory, "");
        c.Add(RefKind::Object, inv.shells[i].objname, "objname");
    }
    for (int i = 0; i < static_cast<int>(inv.objects.size()); ++i) {
        c.At("inventory object " + std::to_string(i), ItemKind::Inventory, "");
        c.Add(RefKind::Object, inv.objects[i].objname, "objname");
    }

    for (const tcursorrec& cursor : project.cursors) {
        if (cursor.name.empty()) continue;
        c.At("cursor \"" + cursor.name + "\"", ItemKind::Cursor, cursor.name);
        c.Add(RefKind::Sprite, "sprite.dxg", "picture set", "cursors\\" + cursor.name + "\\");
    }
    for (const tmusicrec& music : project.musics) {
        if (music.name.empty() || music.filename.empty()) continue;
        c.At("music \"" + music.name + "\"", ItemKind::Music, music.name);
        c.Add(RefKind::MusicFile, music.filename, "filename");
    }
    for (const troomrec& room : project.rooms)
        if (!room.name.empty()) CollectRoom(c, room);
    for (const tobjrec& obj : project.objects) {
        if (obj.name.empty()) continue;
        CollectObject(c, obj);
        for (int e = 0; e < static_cast<int>(obj.events.size()); ++e)
            if (!obj.events[e].event.empty()) CollectEvent(c, obj, e, obj.events[e]);
    }
    game.ForEachAction([&](const tobjrec& owner, int e, int p, const tactionrec& a) {
        CollectAction(c, owner, e, p, a);
    });
    return refs;
}

std::vector<std::string> WhoNames(const editor::Project& project, editor::Table table,
                                  const std::string& name) {
    using editor::ItemKind;
    using editor::Table;
    // What the table's items are named as, and the window of their own records.
    const auto [kind, own] = [table]() -> std::pair<RefKind, ItemKind> {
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
        return {RefKind::Object, ItemKind::Object};
    }();
    GameView game(project);
    std::vector<std::string> lines;
    for (const NameRef& ref : CollectReferences(game)) {
        if (ref.item == own && ref.itemname == name) continue;  // the item's own record
        const bool names =
            (ref.kind == kind && ref.name == name) ||
            (kind == RefKind::Room && ref.kind == RefKind::Path && ref.scope == name);
        if (names) lines.push_back(ref.where + ": " + ref.what);
    }
    return lines;
}

}  // namespace ondrel::lint
