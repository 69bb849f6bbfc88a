/*
 * Builds the object editor's named controls: number boxes ranged to a field's integer width,
 * choosers whose items carry each name's bytes as item data, label-and-box rows and buttons.
 * Chosen and Choose read and set a chooser through those bytes, so a name is matched by its exact
 * bytes and not by its shown text.
 */
#include "object/object_controls.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <limits>

#include "text/qt_text.h"

namespace ondrel::editor::object_controls {

QString Q(const std::string& text) {
    return ShownQ(text);
}

QSpinBox* Spin(const char* name, int min, int max) {
    auto* box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(min, max);
    return box;
}

// The range is -32768 to 32767, so any value a 16-bit field can hold can be typed, and nothing
// typed falls outside it.
QSpinBox* Short(const char* name) {
    return Spin(name, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
}
QSpinBox* Long(const char* name) {
    return Spin(name, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

QComboBox* Chooser(const char* name) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setMinimumContentsLength(14);
    return box;
}

void AddChoice(QComboBox* box, const std::string& name) {
    box->addItem(Q(name), BytesData(name));
}

std::string Chosen(const QComboBox* box) {
    // With no current item (index -1) the result is an empty name.
    return box->currentIndex() < 0 ? std::string() : BytesOf(box->currentData());
}

void Choose(QComboBox* box, const std::string& value) {
    // An empty value clears the choice; a value not among the items also gets -1 from findData, so
    // nothing is chosen.
    box->setCurrentIndex(value.empty() ? -1 : box->findData(BytesData(value)));
}

QWidget* Pair(const QString& xlabel, QWidget* x, const QString& ylabel, QWidget* y) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(xlabel));
    layout->addWidget(x);
    layout->addWidget(new QLabel(ylabel));
    layout->addWidget(y);
    return row;
}

QPushButton* Button(const QString& text, const char* name) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    // With autoDefault off, the button does not become the one that Enter presses.
    button->setAutoDefault(false);
    return button;
}

}  // namespace ondrel::editor::object_controls
