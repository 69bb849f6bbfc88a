/*
 * Pushes a command onto the document and returns whether the push succeeded. Any std::exception
 * thrown by Push is shown in a critical message box instead. Also closes a document window through
 * its MDI frame.
 */
#include "window_kit/push_command.h"

#include <QMdiSubWindow>
#include <QMessageBox>

namespace ondrel::editor {

bool PushCommand(QWidget* window, ProjectDocument& document,
                 std::unique_ptr<ProjectCommand> command) {
    try {
        document.Push(std::move(command));
        return true;
    } catch (const std::exception& e) {
        QMessageBox::critical(window, window->windowTitle(), QString::fromStdString(e.what()));
        return false;
    }
}

void CloseDocumentWindow(QWidget* window) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        frame->close();
    else
        window->close();
}

}  // namespace ondrel::editor
