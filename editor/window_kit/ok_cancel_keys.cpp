/*
 * Maps Enter and Escape onto a window's OK and Cancel buttons. It does this through an event
 * filter installed on the window itself, which sees only the key presses that reach the window
 * after its controls have passed them on.
 */
#include "window_kit/ok_cancel_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace ondrel::editor {

namespace {

// Sees the keys the window's controls left alone, as they travel up to the window.
class OkCancelKeys : public QObject {
  public:
    OkCancelKeys(QWidget* window, QPushButton* ok, QPushButton* cancel)
        : QObject(window), window_(window), ok_(ok), cancel_(cancel) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is cleared before the check, so Enter on the numeric keypad counts as
        // plain Enter. Any other modifier leaves the key to the window.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers != Qt::NoModifier) return false;
        QPushButton* target = nullptr;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
            // A push button in this window that has the focus takes Enter; otherwise OK does.
            target = focused && window_->isAncestorOf(focused) ? focused : ok_.data();
        } else if (key->key() == Qt::Key_Escape) {
            target = cancel_;
        }
        // The key goes unhandled if the target button is disabled or hidden, or if it has already
        // been destroyed and the QPointer is null. Returning true consumes the key.
        if (!target || !target->isEnabled() || !target->isVisibleTo(window_)) return false;
        target->click();
        return true;
    }

  private:
    QWidget* window_;
    QPointer<QPushButton> ok_;
    QPointer<QPushButton> cancel_;
};

}  // namespace

void BindOkCancelKeys(QWidget* window, QPushButton* ok, QPushButton* cancel) {
    ok->setDefault(true);
    window->installEventFilter(new OkCancelKeys(window, ok, cancel));
}

}  // namespace ondrel::editor
