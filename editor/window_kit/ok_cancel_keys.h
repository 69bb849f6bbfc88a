#pragma once

// Enter and Escape for a window with OK and Cancel that is not a dialog of its own (a document
// window inside the frame): Enter presses OK, or the button that has the focus; Escape presses
// Cancel. A control that uses the key itself (a memo's line break, an open list) keeps it.

class QPushButton;
class QWidget;

namespace ondrel::editor {

void BindOkCancelKeys(QWidget* window, QPushButton* ok, QPushButton* cancel);

}  // namespace ondrel::editor
