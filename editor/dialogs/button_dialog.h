#pragma once

// "On button pressed": one of the keys a script can wait for.

#include <QDialog>

class QComboBox;

namespace ondrel::editor {

class ButtonDialog : public QDialog {
    Q_OBJECT

  public:
    explicit ButtonDialog(QWidget* parent = nullptr);

    // 0 "Space", 1 "Enter", 2 "Escape".
    void setButton(int index);
    int button() const;

  private:
    QComboBox* button_;
};

}  // namespace ondrel::editor
