#pragma once

#include <QIcon>
#include <map>

class QStyle;

namespace ondrel::editor {

// One icon per kind of tree node (see TreeIcon), made once and shared by every node of the
// kind: an icon made for each node would hold pictures of its own.
class TreeIcons {
  public:
    explicit TreeIcons(const QStyle* style);
    // An empty icon for a number that names no kind.
    const QIcon& For(int number) const;

  private:
    std::map<int, QIcon> icons_;
    QIcon none_;
};

}  // namespace ondrel::editor
