#pragma once

#include <QString>

class QWidget;

namespace ondrel::editor {

// The file dialog for game packages, filter "Adventure games (*.adg)". With `mustexist` it opens
// an existing file; otherwise it asks for a name that need not exist (".adg" added when the name
// has no extension) and leaves the overwrite question to the caller. Empty when cancelled.
QString ChooseGameFile(QWidget* parent, const QString& title, const QString& folder,
                       bool mustexist);

}  // namespace ondrel::editor
