/*
 * Runs the same export as the command-line tool from the editor: the user picks a kind and a
 * folder, the tool's output is shown, and a refusal for errors can be retried with forcing.
 */
#include "frame/export_game.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <sstream>

#include "export.h"
#include "frame/tmainform.h"

namespace ondrel::editor {

void ExportGame(QWidget* parent, const QString& package, const QString& startfolder) {
    const QStringList kinds = {"Linux bundle", "Web page"};
    bool ok = false;
    const QString kind =
        QInputDialog::getItem(parent, "Export game", "Export the game as:", kinds, 0, false, &ok);
    if (!ok) return;
    const QString folder = QFileDialog::getExistingDirectory(parent, "Export game", startfolder);
    if (!folder.isEmpty())
        ExportGameTo(parent, package, folder,
                     kind == kinds[1] ? ExportKind::WebPage : ExportKind::LinuxBundle);
}

void ExportGameTo(QWidget* parent, const QString& package, const QString& folder,
                  ExportKind kind) {
    // The arguments follow the tool's command line: export, package, folder, then --web for a web
    // page.
    std::vector<std::string> args = {"export", package.toStdString(), folder.toStdString()};
    if (kind == ExportKind::WebPage) args.push_back("--web");
    // Each round runs the export once; after "Export anyway", "--force" is appended and the loop
    // runs again, ending on success, an exception, or any other answer.
    for (;;) {
        std::ostringstream out;
        int status = 0;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            status = tool::ExportCommand(args, out);
        } catch (const std::exception& e) {
            // The wait cursor is restored on both paths before any message box, so the box does
            // not show a busy cursor.
            QApplication::restoreOverrideCursor();
            QMessageBox::critical(parent, kFrameCaption, "Cannot export the game: " +
                                                             QString::fromStdString(e.what()));
            return;
        }
        QApplication::restoreOverrideCursor();
        const QString text = QString::fromStdString(out.str()).trimmed();
        if (status == 0) {
            QMessageBox::information(parent, kFrameCaption, "The game is exported:\n" + text);
            return;
        }
        // The only refusal without an exception: errors found by the check.
        QMessageBox box(QMessageBox::Warning, kFrameCaption,
                        "The game has errors and is not exported:\n" + text, QMessageBox::Cancel,
                        parent);
        QPushButton* anyway = box.addButton("Export anyway", QMessageBox::AcceptRole);
        box.exec();
        if (box.clickedButton() != anyway) return;
        args.push_back("--force");
    }
}

}  // namespace ondrel::editor
