/*
 * Runs SaveGame inside a modal dialog that shows the text and percentage of each step it reports.
 * Run resets the state and enters exec. showEvent centres the dialog and queues Work. Work saves
 * the project, shows any exception in a message box, and ends exec, so that Run returns saved_.
 */
#include "saving/saving_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "project/save_game.h"
#include "text/qt_text.h"

namespace ondrel::editor {

SavingDialog::SavingDialog(Project& project, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint),
      project_(project) {
    setWindowTitle("Saving game file");
    auto* picture = new QLabel;
    picture->setPixmap(style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(32, 32));
    status_ = new QLabel;
    status_->setObjectName("status");
    status_->setMinimumWidth(260);
    progress_ = new QProgressBar;
    progress_->setObjectName("progress");
    progress_->setRange(0, 100);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(status_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(progress_);
}

bool SavingDialog::Run() {
    saved_ = false;
    progress_->setValue(0);
    status_->clear();
    // exec blocks until the done call at the end of Work.
    exec();
    return saved_;
}

QString SavingDialog::status() const {
    return status_->text();
}

int SavingDialog::progress() const {
    return progress_->value();
}

void SavingDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QScreen* screen = this->screen()) move(screen->geometry().center() - rect().center());
    // Started from the event loop, so that the dialog is on screen before the work begins.
    QTimer::singleShot(1, this, &SavingDialog::Work);
}

void SavingDialog::Work() {
    try {
        SaveGame(project_, [this](int percent, const std::string& status) {
            status_->setText(ShownQ(status));
            progress_->setValue(percent);
            Q_EMIT Progressed(percent, status_->text());
            // Processing events here repaints the label and bar in the middle of the save; user
            // input is excluded, so no clicks act while saving.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        saved_ = true;
    } catch (const std::exception& e) {
        QMessageBox::critical(this, "Saving game file", ShownQ(e.what()));
    }
    // The exec result mirrors saved_, which Run returns after exec comes back.
    done(saved_ ? Accepted : Rejected);
}

}  // namespace ondrel::editor
