#pragma once

// What the editor's tree shows, built from the tables, and what its nodes stand for.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/items.h"
#include "project/project.h"

namespace ondrel::editor {

// Icon numbers of the tree's image list.
enum TreeIcon : int {
    kIconCategory = 0,
    kIconItem = 1,
    kIconPreferences = 6,
    kIconInventory = 8,
    kIconMusic = 9,
    kIconLanguages = 10,
};

struct TreeNode {
    std::string text;
    int icon = kIconCategory;
    std::vector<TreeNode> children;
    bool operator==(const TreeNode&) const = default;
};

// The top nodes in their order, items sorted alphabetically under their category.
std::vector<TreeNode> BuildTreeNodes(const Project& project);

// The order in which item nodes are sorted: alphabetical ignoring case, then byte by byte.
bool TreeOrder(const std::string& a, const std::string& b);

// The windows that items open; each kind names one window.
enum class ItemKind { Cursor, Object, Music, Room, Inventory, Languages, Preferences };

// A node as the tree holds it: its text, its icon and its parent's text (empty for a top node).
struct NodeRef {
    std::string text;
    int icon = kIconCategory;
    std::string parent;
};

// What a double-click on the node opens; nothing for category nodes.
std::optional<ItemKind> ItemKindOf(const NodeRef& node);

// The group a new item joins when Add is chosen on the node; only category nodes have one.
std::optional<Category> CategoryOf(const NodeRef& node);

// The table of the item that Remove removes; only item nodes have one.
std::optional<Table> TableOfItemNode(const NodeRef& node);

}  // namespace ondrel::editor
