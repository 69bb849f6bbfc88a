#pragma once

// A rename of an item that other records name, and the records that such a change replaces.

#include <map>
#include <optional>
#include <string>

#include "project/project.h"

namespace ondrel::editor {

enum class RenameKind { Object, Room, Cursor, Music, Path, PictureSet };

struct ItemRename {
    RenameKind kind = RenameKind::Object;
    std::string oldname, newname;
    int slot = -1;       // the item's slot; a path's room slot; unused for a picture set
    int path = -1;       // a path's slot in its room
    std::string folder;  // a picture set's folder, "objects\NAME\" or "rooms\NAME\"
};

// Records by slot as one step leaves them.
struct ChangedRecords {
    std::map<int, tobjrec> objects;
    std::map<int, troomrec> rooms;
    std::map<int, tcursorrec> cursors;
    std::map<int, tmusicrec> musics;
    std::optional<tinvrec> inventory;
    std::optional<tprefsrec> prefs;
};

// The package entry that moves with the item, old name and new: the folder of an object, room
// or cursor, the picture set itself; nothing for music entries and paths.
std::optional<std::pair<std::string, std::string>> MovedEntry(const ItemRename& rename);

}  // namespace ondrel::editor
