#pragma once

#include <QDialog>

namespace ondrel::editor {

inline constexpr const char* kEditorVersion = "1.01";

// The program's name and version; "OK" closes it.
class AboutBox : public QDialog {
    Q_OBJECT

  public:
    explicit AboutBox(QWidget* parent = nullptr);
};

}  // namespace ondrel::editor
