/*
 * Asks a modal Yes/No question about removing an item and lists below it each place that still
 * names the item, if there are any; returns true only on Yes.
 */
#include "problems/confirm_remove.h"
#include "text/qt_text.h"

#include <QMessageBox>

namespace ondrel::editor {

bool ConfirmRemove(QWidget* parent, const QString& caption, const QString& name,
                   const std::vector<std::string>& users) {
    QMessageBox box(QMessageBox::Question, caption, "Remove " + name + " ?",
                    QMessageBox::Yes | QMessageBox::No, parent);
    // With no users, the box shows the question alone.
    if (!users.empty()) {
        QString lines = "Still named by:";
        for (const std::string& user : users) lines += "\n" + ShownQ(user);
        box.setInformativeText(lines);
    }
    return box.exec() == QMessageBox::Yes;
}

}  // namespace ondrel::editor
