#pragma once

// Adding and removing the items of the four named tables.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "project/project.h"

namespace ondrel::editor {

// The groups under which new items are added; the four object groups differ only in the kind.
enum class Category { Cursors, Objects, Subjects, Weapons, Characters, Rooms, Music };

// The tables whose items can be removed, each with its folder in the package.
enum class Table { Cursors, Objects, Music, Rooms };

std::string_view KindWord(Category category);  // "cursor", "object", "subject", ...
Table TableOf(Category category);
std::string_view FolderWord(Table table);  // "cursors", "objects", "music", "rooms"
std::string_view TableWord(Table table);   // "cursor", "object", "music entry", "room"

// Add when every slot of the table is used.
class TableFull : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The values a new item starts with.
tobjrec NewObjectRecord(const std::string& name, std::string_view kind, const tprefsrec& prefs);
troomrec NewRoomRecord(const std::string& name);
tcursorrec NewCursorRecord(const std::string& name);
tmusicrec NewMusicRecord(const std::string& name);

// The first empty slot of the category's table. Throws TableFull.
int FreeSlot(const Project& project, Category category);

// The entry stored with a new item: an empty picture set for a cursor, an empty wave set for an
// object; rooms and music entries get none.
struct ItemEntry {
    std::string name;
    std::vector<uint8_t> bytes;
};
std::optional<ItemEntry> EntryOfNewItem(Category category, const std::string& name);

// Why `newname` cannot become the name of the item in `slot` of the table: empty, longer than a
// name field holds, holding a folder separator, or another item's name; nothing when it can.
std::optional<std::string> RenameProblem(const Project& project, Table table, int slot,
                                         const std::string& newname);

// The item's folder in the package: folder word, backslash, name, backslash.
std::string ItemFolder(Table table, const std::string& name);

// The name that AddItem would give: unique among the package's folders of that table and the
// names in the table itself. Updates the project's name list.
std::string NewItemName(Project& project, Category category);

// Creates an item in the first empty slot and returns its name. A new cursor gets an empty
// picture set and a new object an empty wave set in the package. Throws TableFull.
std::string AddItem(Project& project, Category category);

// Empties every slot of the table named `name` and deletes the entries of the item's folder
// (folder word, backslash, name, backslash), kept until Save. Nothing that refers to the item
// by name is changed.
void RemoveItem(Project& project, Table table, const std::string& name);

}  // namespace ondrel::editor
