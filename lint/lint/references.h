#pragma once

// Every name that a record or an action of the game uses, with "<self>" resolved to the owner
// of the script as the player resolves it. The missing-name checks and "who names this item"
// both read this one list.

#include <optional>
#include <string>
#include <vector>

#include "lint/game_view.h"
#include "project/items.h"
#include "project/tree_nodes.h"

namespace ondrel::lint {

enum class RefKind { Object, Room, Path, Cursor, Music, MusicFile, Sprite, Wave, Event };

struct NameRef {
    RefKind kind = RefKind::Object;
    std::string name;   // the name as written, "<self>" resolved; for Event the object
    std::string scope;  // Path: its room; Sprite: the folder of the entry (ending in '\');
                        // Wave: the object whose sound set holds it
    int slot = 0;       // Event: the event slot
    std::string what;   // the field or slot that holds the name, e.g. "destroom", "addobj str1"
    std::string where;
    std::optional<editor::ItemKind> item;  // the item whose record holds the name
    std::string itemname;
    bool written = false;  // the field holds the name as it is, so a rename rewrites it
};

// In record order: preferences, inventory, cursors, music, rooms, objects and their scripts.
// Empty names and "<none>" name nothing and are left out; so are room slots holding "<actual>".
std::vector<NameRef> CollectReferences(const GameView& game);

// A name as it is written in a field of a record, for rewriting the record when the item it
// names is renamed. Names that no field holds as written ("<self>" resolved) are left out.
struct NameField {
    NameRef ref;
    std::string* field = nullptr;  // in the record handed in
};

// The written names of one record, in the order of CollectReferences. An object's own scripts
// count as part of it.
std::vector<NameField> NameFields(tobjrec& obj);
std::vector<NameField> NameFields(troomrec& room);
std::vector<NameField> NameFields(tprefsrec& prefs);
std::vector<NameField> NameFields(tinvrec& inv);

// Where the game still names the item, besides the item's own record: one line per place,
// "WHERE: WHAT", for Remove to show before it asks.
std::vector<std::string> WhoNames(const editor::Project& project, editor::Table table,
                                  const std::string& name);

}  // namespace ondrel::lint
