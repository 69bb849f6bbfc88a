#pragma once

// The tree's Add and Remove as changes on the undo stack.

#include <memory>
#include <string>

#include "commands/project_command.h"
#include "project/items.h"

namespace ondrel::editor {

// A new item of the category in its table's first empty slot, with the entry stored with it.
// `name` receives the item's name. Throws TableFull.
std::unique_ptr<ProjectCommand> AddItemCommand(Project& project, Category category,
                                               std::string& name);

// Every slot of the table named `name` emptied and the entries of the item's folder deleted.
std::unique_ptr<ProjectCommand> RemoveItemCommand(const Project& project, Table table,
                                                  const std::string& name);

}  // namespace ondrel::editor
