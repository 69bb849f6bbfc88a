#pragma once

// Every rename of a named item goes through here: when other places name the item, the author
// chooses whether they follow it, and the whole rename is pushed as one step of undo.

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "commands/project_command.h"
#include "project/rename_item.h"

class QWidget;

namespace ondrel::editor {

class ProjectDocument;

enum class RenameReach { Everywhere, OnlyThis, Cancel };

// "Rename everywhere" (the default), "Rename only this" or Cancel, with the places listed.
RenameReach AskRenameReach(QWidget* parent, const ItemRename& rename,
                           const std::vector<std::string>& places);

// Asks when anything else names the item, then pushes the rename with `edits` (the window's own
// records as it would store them, see RenameRecords) and `first`, a change of the same window
// applied before the rename in the same step. False when cancelled or refused; a refusal is
// shown to the author.
bool RenameItem(QWidget* parent, ProjectDocument& document, const ItemRename& rename,
                ChangedRecords edits, const QString& text,
                std::unique_ptr<ProjectCommand> first = nullptr);

}  // namespace ondrel::editor
