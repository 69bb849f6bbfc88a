/*
 * Builds the room editor's small controls with their object names and sets them from record values
 * without emitting signals. The Show and Fill helpers leave a control alone when it already shows
 * the value, so an edit in progress keeps its caret. Combo items and name lines carry the name's
 * bytes as item data, so Chosen and NameOfLine return those bytes whatever text is displayed.
 * Items added without data, the fixed words, are matched and returned by their text.
 */
#include "room/form_controls.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>

#include "ondrel/records.h"

namespace ondrel::editor::form {

QSpinBox* NumberBox(const char* name, int low, int high) {
    auto* box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(low, high);
    box->setMaximumWidth(90);  // the open range would make it as wide as ten digits
    return box;
}

QPushButton* Button(const QString& caption, const char* name) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    return button;
}

QComboBox* Choice(const char* name, const QStringList& items) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->addItems(items);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(8);
    return box;
}

QWidget* Scrolled(QWidget* page) {
    auto* area = new QScrollArea;
    area->setWidget(page);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setMinimumSize(1, 1);
    return area;
}

QGridLayout* PageGrid(QWidget* page) {
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    return grid;
}

QLineEdit* TextBox(const char* name) {
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setMaxLength(static_cast<int>(kNameLen));
    return box;
}

void ShowNumber(QSpinBox* box, int value) {
    // Comparing first leaves an unchanged box untouched, caret and selection included. The blocker
    // keeps valueChanged from reaching handlers that would push an edit.
    if (box->value() == value) return;
    QSignalBlocker block(box);
    box->setValue(value);
}

void ShowText(QLineEdit* box, const std::string& text) {
    if (box->text() == Q(text)) return;
    QSignalBlocker block(box);
    box->setText(Q(text));
}

namespace {

// Data is tried first, for items filled by FillChoice. Fixed words added by Choice carry no data
// and are found by their text. When neither matches, the result is -1 and the selection is
// cleared.
int IndexOf(const QComboBox* box, const std::string& text) {
    const int named = box->findData(BytesData(text));
    return named >= 0 ? named : box->findText(Q(text));
}

}  // namespace

void ShowChoice(QComboBox* box, const std::string& text) {
    QSignalBlocker block(box);
    box->setCurrentIndex(IndexOf(box, text));
}

void FillChoice(QComboBox* box, const std::vector<std::string>& names, const std::string& current) {
    std::vector<std::string> shown;
    // The shown names are read back from item data, so the comparison is on bytes, not on
    // displayed text.
    for (int i = 0; i < box->count(); ++i) shown.push_back(BytesOf(box->itemData(i)));
    QSignalBlocker block(box);
    if (shown != names) {
        box->clear();
        for (const std::string& name : names) box->addItem(Q(name), BytesData(name));
    }
    // Selection is set even when the items were kept, so a changed current name still shows.
    box->setCurrentIndex(IndexOf(box, current));
}

std::string Chosen(const QComboBox* box) {
    // No selection gives an empty name rather than the text of some item.
    if (box->currentIndex() < 0) return {};
    const QVariant bytes = box->currentData();
    return bytes.isValid() ? BytesOf(bytes) : S(box->currentText());
}

void AddNameLine(QListWidget* list, const std::string& name, const QIcon& icon) {
    auto* line = new QListWidgetItem(icon, Q(name), list);
    // UserRole + 1 holds the name bytes, apart from the UserRole slot numbers that FillList
    // stores.
    line->setData(Qt::UserRole + 1, BytesData(name));
}

std::string NameOfLine(const QListWidgetItem* line) {
    return BytesOf(line->data(Qt::UserRole + 1));
}

void FillList(QListWidget* list, const std::vector<std::pair<QString, int>>& lines, int current) {
    QSignalBlocker block(list);
    bool same = list->count() == static_cast<int>(lines.size());
    for (int i = 0; same && i < list->count(); ++i)
        same = list->item(i)->text() == lines[i].first &&
               list->item(i)->data(Qt::UserRole).toInt() == lines[i].second;
    if (!same) {
        list->clear();
        for (const auto& [text, slot] : lines) {
            auto* item = new QListWidgetItem(text, list);
            item->setData(Qt::UserRole, slot);
        }
    }
    // Cleared first so that when no line has slot `current` (for example -1), no line stays
    // selected. When several lines share that slot, the last one becomes current.
    list->setCurrentRow(-1);
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == current) list->setCurrentRow(i);
}

int SlotOf(QListWidget* list, int row) {
    // Row -1, Qt's value for no current row, maps to slot -1.
    return row < 0 ? -1 : list->item(row)->data(Qt::UserRole).toInt();
}

}  // namespace ondrel::editor::form
