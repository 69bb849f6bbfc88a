#pragma once

// The "Problems" window: the linter's findings on the open game, one line each; a double-click
// on a line asks the frame to open the window of the item it concerns.

#include <QWidget>
#include <functional>
#include <vector>

#include "lint/finding.h"
#include "project/project.h"

class QTreeWidget;

namespace ondrel::editor {

class ProblemsWindow : public QWidget {
    Q_OBJECT

  public:
    using Opener = std::function<void(const lint::Finding&)>;

    ProblemsWindow(const Project& project, Opener opener, QWidget* parent = nullptr);

    // Lints the game as it stands in memory and its package, and lists what was found.
    void Refresh();

    QTreeWidget* list() const { return list_; }
    const std::vector<lint::Finding>& findings() const { return findings_; }

  private:
    const Project& project_;
    Opener opener_;
    QTreeWidget* list_;
    std::vector<lint::Finding> findings_;
};

}  // namespace ondrel::editor
