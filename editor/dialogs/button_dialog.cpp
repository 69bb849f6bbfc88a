/*
 * A combo box offering three keys. Callers set and read the choice as the combo's index, and OK
 * accepts the dialog.
 */
#include "dialogs/button_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ondrel::editor {

ButtonDialog::ButtonDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("On button pressed");
    button_ = new QComboBox;
    button_->setObjectName("button");
    // The order of these items defines the index that setButton and button exchange.
    button_->addItems({"Space", "Enter", "Escape"});
    auto* ok = new QPushButton("OK");
    ok->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Button : "));
    row->addWidget(button_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void ButtonDialog::setButton(int index) {
    button_->setCurrentIndex(index);
}

int ButtonDialog::button() const {
    return button_->currentIndex();
}

}  // namespace ondrel::editor
