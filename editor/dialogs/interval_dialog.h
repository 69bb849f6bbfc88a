#pragma once

// "Set interval": one number of milliseconds.

#include <QDialog>

class QSpinBox;

namespace ondrel::editor {

class IntervalDialog : public QDialog {
    Q_OBJECT

  public:
    explicit IntervalDialog(QWidget* parent = nullptr);

    void setInterval(int milliseconds);
    int interval() const;

  private:
    QSpinBox* interval_;
};

}  // namespace ondrel::editor
