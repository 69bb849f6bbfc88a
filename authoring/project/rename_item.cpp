/*
 * Maps an item rename to the package entry that moves with it: the item's folder for objects,
 * rooms and cursors, or the picture set's path inside its folder.
 */
#include "project/rename_item.h"

#include "project/items.h"

namespace ondrel::editor {

std::optional<std::pair<std::string, std::string>> MovedEntry(const ItemRename& rename) {
    auto folder = [&](Table table) {
        return std::pair{ItemFolder(table, rename.oldname), ItemFolder(table, rename.newname)};
    };
    switch (rename.kind) {
        case RenameKind::Object: return folder(Table::Objects);
        case RenameKind::Room: return folder(Table::Rooms);
        case RenameKind::Cursor: return folder(Table::Cursors);
        case RenameKind::PictureSet:
            return std::pair{rename.folder + rename.oldname, rename.folder + rename.newname};
        case RenameKind::Music:
        // Music entries and paths have no package entry of their own to move.
        case RenameKind::Path: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace ondrel::editor
