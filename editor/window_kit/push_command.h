#pragma once

// Pushes a window's change onto the project's stack; a change that cannot be made is shown to
// the author in a message box captioned with the window's title, and nothing changes.

#include <QWidget>
#include <memory>

#include "commands/project_document.h"

namespace ondrel::editor {

bool PushCommand(QWidget* window, ProjectDocument& document,
                 std::unique_ptr<ProjectCommand> command);

// Closes a document window: its frame in the document area when it has one.
void CloseDocumentWindow(QWidget* window);

}  // namespace ondrel::editor
