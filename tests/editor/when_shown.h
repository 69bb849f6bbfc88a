#pragma once

// Acts on a modal window from inside its event loop: tests call this before the step that opens
// the window, then the step runs until `act` closes it.

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace ondrel::editor::testing {

// Runs `act` once on the first visible window of type W, checking every 10 ms for up to 5 s, and
// closes the window when `act` left it open.
template <class W>
void WhenShown(std::function<void(W*)> act) {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(500);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* target = qobject_cast<W*>(window);
            if (target && target->isVisible()) {
                timer->stop();
                timer->deleteLater();
                act(target);
                // A failed check returns early from `act`; the window must not stay open.
                if (target->isVisible()) target->close();
                return;
            }
        }
        if (--*tries == 0) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

// Answers the next message box with `button`, keeping its text in `text` when given.
inline void AnswerMessage(QMessageBox::StandardButton button, QString* text = nullptr) {
    WhenShown<QMessageBox>([button, text](QMessageBox* box) {
        if (text) *text = box->text();
        box->button(button)->click();
    });
}

// Types `path` into a file dialog and accepts it. selectFile() alone is not enough: for a file
// that the dialog's model has not loaded yet it selects the folder.
inline void TypeFileName(QFileDialog* dialog, const QString& path) {
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides accept()
}

}  // namespace ondrel::editor::testing
