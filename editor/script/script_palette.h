#pragma once

// "Add new action": one button per command, grouped by what the commands act on.

#include <QWidget>
#include <string>

namespace ondrel::editor {

class ScriptPalette : public QWidget {
    Q_OBJECT

  public:
    explicit ScriptPalette(QWidget* parent = nullptr);

  Q_SIGNALS:
    // The command word of the button pressed.
    void chosen(const std::string& command);
};

}  // namespace ondrel::editor
