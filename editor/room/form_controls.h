#pragma once

// Small helpers for the room editor's controls: made with their object names, and set from the
// record without signals and without moving the caret when they already show the value.

#include <QString>
#include <QStringList>
#include <limits>
#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QWidget;

namespace ondrel::editor::form {

inline QString Q(const std::string& text) {
    return QString::fromStdString(text);
}
inline std::string S(const QString& text) {
    return text.toStdString();
}

inline constexpr int kNoLimit = std::numeric_limits<int>::max();

QSpinBox* NumberBox(const char* name, int low = -kNoLimit, int high = kNoLimit);
QPushButton* Button(const QString& caption, const char* name);
QComboBox* Choice(const char* name, const QStringList& items = {});
// A line box for a name of at most 30 characters.
QLineEdit* TextBox(const char* name);
// A tab page that scrolls when the window is narrower than its controls: the window's size
// follows the room, not the controls.
QWidget* Scrolled(QWidget* page);

void ShowNumber(QSpinBox* box, int value);
void ShowText(QLineEdit* box, const std::string& text);
void ShowChoice(QComboBox* box, const std::string& text);
// Replaces the items only when they differ, then selects `current` (nothing when absent).
void FillChoice(QComboBox* box, const QStringList& items, const std::string& current);
// Lines of `list` as text with their slot; the line of slot `current` becomes current.
void FillList(QListWidget* list, const std::vector<std::pair<QString, int>>& lines, int current);
// The slot of a line, -1 for none.
int SlotOf(QListWidget* list, int row);

}  // namespace ondrel::editor::form
