/*
 * Loads the Markdown guide from the program folder into a text browser shown as its own window,
 * and reports each failure as a message instead of throwing. ShowUserGuide reuses one direct-child
 * guide window per parent and deletes a window it created if loading into it failed.
 */
#include "help/user_guide.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

namespace ondrel::editor {

namespace {

constexpr const char* kCaption = "User guide";

}  // namespace

UserGuide::UserGuide(QWidget* parent) : QTextBrowser(parent) {
    setObjectName("userguide");
    setWindowFlag(Qt::Window);
    setWindowTitle(kCaption);
    setOpenExternalLinks(true);
    resize(860, 720);
}

QString UserGuide::Load(const QString& programfolder) {
    const QString path = QDir(programfolder).absoluteFilePath(kGuideFile);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "The user guide is missing: " + QDir::toNativeSeparators(path);
    const QString text = QString::fromUtf8(file.readAll());
    if (file.error() != QFileDevice::NoError)
        return "Cannot read the user guide " + QDir::toNativeSeparators(path) + ": " +
               file.errorString();
    // A readable file holding only whitespace also counts as a failure, so the window keeps its
    // earlier content.
    if (text.trimmed().isEmpty())
        return "The user guide is empty: " + QDir::toNativeSeparators(path);
    // The guide names its pictures as "guide/NAME.png", as beside the source; here they lie in
    // the guide's own folder, so both places are searched.
    const QString folder = QFileInfo(path).absolutePath();
    // For example, with the guide at P/guide/guide.md the search paths are P and P/guide, so
    // "guide/NAME.png" resolves from P.
    setSearchPaths({QFileInfo(folder).absolutePath(), folder});
    setMarkdown(text);
    return {};
}

void ShowUserGuide(QWidget* parent, const QString& programfolder) {
    auto* window = parent->findChild<UserGuide*>(QString(), Qt::FindDirectChildrenOnly);
    const bool fresh = !window;
    if (fresh) window = new UserGuide(parent);
    const QString error = window->Load(programfolder);
    if (!error.isEmpty()) {
        // A window that already existed keeps its earlier content; only a window made by this call
        // is discarded.
        if (fresh) delete window;
        QMessageBox::critical(parent, kCaption, error);
        return;
    }
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace ondrel::editor
