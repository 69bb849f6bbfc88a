#pragma once

// File > "Export game...": the saved package as a Linux bundle or a web page for players, made by
// the same code as `ondrel-tool export`.

#include <QString>

class QWidget;

namespace ondrel::editor {

enum class ExportKind { LinuxBundle, WebPage };

// Asks for the kind of export and the output folder (starting in `startfolder`) and exports
// `package` into it.
void ExportGame(QWidget* parent, const QString& package, const QString& startfolder);

// Exports `package` into `folder`, showing the result. A game with errors is refused with the
// list of them and the choice "Export anyway".
void ExportGameTo(QWidget* parent, const QString& package, const QString& folder,
                  ExportKind kind = ExportKind::LinuxBundle);

}  // namespace ondrel::editor
