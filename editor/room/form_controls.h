#pragma once

// Small helpers for the room editor's controls: made with their object names, and set from the
// record without signals and without moving the caret when they already show the value.

#include <QString>
#include <QStringList>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "text/qt_text.h"

class QComboBox;
class QGridLayout;
class QIcon;
class QListWidgetItem;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QWidget;

namespace ondrel::editor::form {

// Texts by the one text rule; S is for what the author typed.
inline QString Q(const std::string& text) {
    return ShownQ(text);
}
inline std::string S(const QString& text) {
    return text.toStdString();
}

inline constexpr int kNoLimit = std::numeric_limits<int>::max();

QSpinBox* NumberBox(const char* name, int low = -kNoLimit, int high = kNoLimit);
QPushButton* Button(const QString& caption, const char* name);
// A list that keeps its width whatever names it holds.
QComboBox* Choice(const char* name, const QStringList& items = {});
// A line box for a name of at most 30 characters.
QLineEdit* TextBox(const char* name);
// A tab page that scrolls when the window is narrower than its controls: the window's size
// follows the room, not the controls.
QWidget* Scrolled(QWidget* page);
// The grid of a tab page, spaced tightly so that the page fits the narrowest window.
QGridLayout* PageGrid(QWidget* page);

void ShowNumber(QSpinBox* box, int value);
void ShowText(QLineEdit* box, const std::string& text);
// Selects the item of `text`'s bytes, or of a fixed word (nothing when absent).
void ShowChoice(QComboBox* box, const std::string& text);
// Replaces the names only when they differ, then selects `current` (nothing when absent).
void FillChoice(QComboBox* box, const std::vector<std::string>& names, const std::string& current);
// The bytes of the chosen name, or the chosen fixed word; empty for none.
std::string Chosen(const QComboBox* box);
// A list line that stands for a name: shown by the rule, carrying its bytes.
void AddNameLine(QListWidget* list, const std::string& name, const QIcon& icon);
std::string NameOfLine(const QListWidgetItem* line);
// Lines of `list` as text with their slot; the line of slot `current` becomes current.
void FillList(QListWidget* list, const std::vector<std::pair<QString, int>>& lines, int current);
// The slot of a line, -1 for none.
int SlotOf(QListWidget* list, int row);

}  // namespace ondrel::editor::form
