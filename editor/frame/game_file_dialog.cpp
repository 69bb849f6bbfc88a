/*
 * Sets up one modal QFileDialog for either opening or saving a game package and returns the first
 * path it selected.
 */
#include "frame/game_file_dialog.h"

#include <QFileDialog>

namespace ondrel::editor {

QString ChooseGameFile(QWidget* parent, const QString& title, const QString& folder,
                       bool mustexist) {
    QFileDialog dialog(parent, title, folder, "Adventure games (*.adg)");
    if (mustexist) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setDefaultSuffix("adg");
    }
    // An accepted dialog that selected nothing also gives an empty string, so callers only need to
    // test isEmpty().
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

}  // namespace ondrel::editor
