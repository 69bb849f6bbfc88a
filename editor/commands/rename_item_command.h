#pragma once

// An item renamed as one step of undo: the records the rename changes, and the package entry
// that moves with the item (its folder, or the picture set itself).

#include "commands/change_group_command.h"
#include "project/rename_item.h"

namespace ondrel::editor {

class RenameItemCommand : public ChangeGroupCommand {
  public:
    // `records` are the records as the rename leaves them (RenameRecords). Throws when the
    // entry's new name is taken, before anything is changed.
    RenameItemCommand(const Project& project, const ItemRename& rename,
                      const ChangedRecords& records, const QString& text);
};

}  // namespace ondrel::editor
