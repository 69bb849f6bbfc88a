/*
 * Shows the linter's findings on the open project in a four-column list and passes a
 * double-clicked finding to the opener callback. Refresh rebuilds findings_ and the list together,
 * in the same order, so a row's index is its finding's index. The double-click handler relies on
 * that match. The list stays empty until Refresh is first called.
 */
#include "problems/problems_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "lint/lint.h"
#include "text/qt_text.h"

namespace ondrel::editor {

namespace {

// A severity outside the three cases gets an empty icon.
QIcon SeverityIcon(lint::Severity severity, const QStyle* style) {
    switch (severity) {
        case lint::Severity::Error:
            return style->standardIcon(QStyle::SP_MessageBoxCritical);
        case lint::Severity::Warning:
            return style->standardIcon(QStyle::SP_MessageBoxWarning);
        case lint::Severity::Info:
            return style->standardIcon(QStyle::SP_MessageBoxInformation);
    }
    return {};
}

}  // namespace

ProblemsWindow::ProblemsWindow(const Project& project, Opener opener, QWidget* parent)
    : QWidget(parent, Qt::Window), project_(project), opener_(std::move(opener)) {
    setWindowTitle("Problems");
    setObjectName("problems");
    list_ = new QTreeWidget;
    list_->setObjectName("problemlist");
    list_->setColumnCount(4);
    list_->setHeaderLabels({"Severity", "Kind", "Where", "Message"});
    list_->setRootIsDecorated(false);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto* refresh = new QPushButton("Refresh");
    refresh->setObjectName("refresh");
    auto* close = new QPushButton("Close");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(refresh);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    resize(900, 400);

    connect(refresh, &QPushButton::clicked, this, &ProblemsWindow::Refresh);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Maps the row back to its finding by position; the bound check makes a row with no matching
    // finding do nothing.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* row) {
        const int index = list_->indexOfTopLevelItem(row);
        if (index >= 0 && index < static_cast<int>(findings_.size())) opener_(findings_[index]);
    });
}

void ProblemsWindow::Refresh() {
    // Both are cleared first, so a closed project or a failed lint leaves an empty list.
    list_->clear();
    findings_.clear();
    if (project_.IsOpen()) {
        try {
            lint::MixerProbe audio;
            findings_ = lint::LintGame(project_, audio);
        } catch (const std::exception& e) {
            // The package went bad under the editor: say so rather than list half the truth.
            QMessageBox::critical(this, windowTitle(), ShownQ(e.what()));
        }
    }
    // Rows are added in findings_ order, which the double-click handler depends on.
    for (const lint::Finding& f : findings_) {
        auto* row = new QTreeWidgetItem(QStringList{lint::SeverityWord(f.severity), ShownQ(f.kind),
                                                    ShownQ(f.where), ShownQ(f.message)});
        row->setIcon(0, SeverityIcon(f.severity, style()));
        list_->addTopLevelItem(row);
    }
}

}  // namespace ondrel::editor
