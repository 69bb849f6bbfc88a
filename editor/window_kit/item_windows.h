#pragma once

// The seam through which item editors plug into the tree: each item kind names the window that a
// double-click on such an item opens.

#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "project/tree_nodes.h"

namespace ondrel::editor {

class ItemWindows {
  public:
    // Opens the window for the item named `name`: a document window for the frame to show, or
    // nullptr when the opener ran a modal dialog itself.
    using Opener = std::function<QWidget*(const std::string& name)>;

    void Register(ItemKind kind, Opener opener) { openers_[kind] = std::move(opener); }

    // nullptr also when no window is registered for the kind.
    QWidget* Open(ItemKind kind, const std::string& name) const {
        auto found = openers_.find(kind);
        return found == openers_.end() ? nullptr : found->second(name);
    }

  private:
    std::map<ItemKind, Opener> openers_;
};

}  // namespace ondrel::editor
