#pragma once

// "Saving game file": runs a save with its progress shown, modally; closes itself when done.

#include <QDialog>
#include <QString>

#include "project/project.h"

class QLabel;
class QProgressBar;

namespace ondrel::editor {

class SavingDialog : public QDialog {
    Q_OBJECT

  public:
    SavingDialog(Project& project, QWidget* parent = nullptr);

    // Saves the project; returns whether the save succeeded. A failure is shown to the author.
    bool Run();

    QString status() const;
    int progress() const;

  Q_SIGNALS:
    // Each step of the save as it begins.
    void Progressed(int percent, const QString& status);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Work();

    Project& project_;
    QLabel* status_;
    QProgressBar* progress_;
    bool saved_ = false;
};

}  // namespace ondrel::editor
