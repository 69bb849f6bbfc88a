/*
 * A tool window that lists log lines, which cannot be selected, with an OK button that closes it.
 * AddLines appends lines and scrolls to the newest one. Clear empties the list, and Lines reads
 * the text back in order.
 */
#include "saving/debug_log_window.h"
#include "text/qt_text.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ondrel::editor {

// Qt::Window makes this a separate top-level window even when it has a parent.
DebugLogWindow::DebugLogWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle("debugform");
    log_ = new QListWidget;
    log_->setObjectName("log");
    log_->setSelectionMode(QAbstractItemView::NoSelection);
    log_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* ok = new QPushButton("OK");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(log_);
    layout->addWidget(ok, 0, Qt::AlignRight);
    resize(480, 320);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
}

void DebugLogWindow::Clear() {
    log_->clear();
}

void DebugLogWindow::AddLines(const std::vector<std::string>& lines) {
    for (const auto& line : lines) log_->addItem(ShownQ(line));
    log_->scrollToBottom();
}

QStringList DebugLogWindow::Lines() const {
    QStringList lines;
    for (int i = 0; i < log_->count(); ++i) lines << log_->item(i)->text();
    return lines;
}

}  // namespace ondrel::editor
