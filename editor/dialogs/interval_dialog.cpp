/*
 * Asks for a timer interval in milliseconds. The box accepts any int, so the range is checked on
 * OK: IsTimerInterval either accepts the dialog or shows kTimerIntervalRange and keeps it open.
 */
#include "dialogs/interval_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

#include "project/script_events.h"

namespace ondrel::editor {

IntervalDialog::IntervalDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Set interval");
    interval_ = new QSpinBox;
    interval_->setObjectName("interval");
    // The full int range lets an out-of-range entry reach the OK check instead of being clamped by
    // the box.
    interval_->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    auto* ok = new QPushButton("OK");
    ok->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Interval :"));
    row->addWidget(interval_, 1);
    row->addWidget(new QLabel("[ms]"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (IsTimerInterval(interval()))
            accept();
        else
            QMessageBox::warning(this, windowTitle(), kTimerIntervalRange);
    });
}

void IntervalDialog::setInterval(int milliseconds) {
    interval_->setValue(milliseconds);
}

int IntervalDialog::interval() const {
    return interval_->value();
}

}  // namespace ondrel::editor
