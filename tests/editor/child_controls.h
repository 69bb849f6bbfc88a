#pragma once

// Finding a window's named controls and pressing its dialog buttons, for tests that drive windows.

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QWidget>

namespace ondrel::editor::testing {

// The named child of type W; a missing one ends the test run with its name.
template <class W = QWidget>
W* Child(QWidget* parent, const char* name) {
    W* found = parent->findChild<W*>(name);
    if (!found) qFatal("no control %s", name);
    return found;
}

inline void Press(QWidget* dialog, QDialogButtonBox::StandardButton which) {
    dialog->findChild<QDialogButtonBox*>()->button(which)->click();
}

}  // namespace ondrel::editor::testing
