/*
 * Builds the editor's tree from the project's tables and maps a node back to what it stands for.
 * Cursors, music and rooms each become a category of their named slots. Objects split into four
 * groups by kind, and three fixed nodes follow. The reverse lookups see only a node's text, icon
 * and parent text, so they rely on the captions used here. A fixed node's caption used as an item
 * name is still told apart because the item has a parent.
 */
#include "project/tree_nodes.h"

#include <algorithm>
#include <cctype>

namespace ondrel::editor {

namespace {

struct ObjectGroup {
    const char* text;
    const char* kind;
};
// The caption is both the group node's text and what TableOfItemNode matches a parent's text
// against. `kind` is compared exactly, so an object of any other kind appears in no group.
constexpr ObjectGroup kObjectGroups[] = {{"Objects", "object"},
                                         {"Subjects", "subject"},
                                         {"Weapons", "weapon"},
                                         {"Characters", "character"}};

template <class R, std::size_t N>
TreeNode ItemsNode(const char* text, const Slots<R, N>& slots, int icon) {
    TreeNode node{text, kIconCategory, {}};
    for (const auto& slot : slots.stored_slots())
        if (!slot.name.empty()) node.children.push_back({slot.name, icon, {}});
    return node;
}

void SortChildren(TreeNode& node) {
    // stable_sort keeps items whose names are identical in their stored order.
    std::stable_sort(
        node.children.begin(), node.children.end(),
        [](const TreeNode& a, const TreeNode& b) { return TreeOrder(a.text, b.text); });
}

}  // namespace

bool TreeOrder(const std::string& a, const std::string& b) {
    // Ignoring case first puts "apple" before "Banana", though 'B' sorts before 'a' as bytes. Only
    // when neither is less ignoring case, as with "Door" and "door", do the bytes decide, putting
    // "Door" first.
    auto lower = [](unsigned char c) { return std::tolower(c); };
    bool less = std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [&](unsigned char x, unsigned char y) { return lower(x) < lower(y); });
    bool greater = std::lexicographical_compare(
        b.begin(), b.end(), a.begin(), a.end(),
        [&](unsigned char x, unsigned char y) { return lower(x) < lower(y); });
    if (less || greater) return less;
    return a < b;
}

std::vector<TreeNode> BuildTreeNodes(const Project& project) {
    TreeNode cursors = ItemsNode("Cursors", project.cursors, kIconItem);
    TreeNode music = ItemsNode("Music", project.musics, kIconMusic);
    TreeNode objects{"Objects", kIconCategory, {}};
    for (const auto& group : kObjectGroups) {
        TreeNode node{group.text, kIconCategory, {}};
        for (const auto& object : project.objects.stored_slots())
            if (!object.name.empty() && object.kind == group.kind)
                node.children.push_back({object.name, kIconItem, {}});
        SortChildren(node);
        objects.children.push_back(std::move(node));
    }
    TreeNode rooms = ItemsNode("Rooms", project.rooms, kIconItem);
    SortChildren(cursors);
    SortChildren(music);
    SortChildren(rooms);

    std::vector<TreeNode> top;
    top.push_back(std::move(cursors));
    top.push_back(std::move(music));
    top.push_back(std::move(objects));
    top.push_back(std::move(rooms));
    top.push_back({"Inventory", kIconInventory, {}});
    top.push_back({"Languages", kIconLanguages, {}});
    top.push_back({"Global preferences", kIconPreferences, {}});
    return top;
}

std::optional<ItemKind> ItemKindOf(const NodeRef& node) {
    // Among top nodes only the three fixed ones open a window; Cursors, Music, Objects and Rooms
    // do not.
    if (node.parent.empty()) {
        if (node.text == "Inventory") return ItemKind::Inventory;
        if (node.text == "Languages") return ItemKind::Languages;
        if (node.text == "Global preferences") return ItemKind::Preferences;
        return std::nullopt;
    }
    // A category icon marks a group, even under a parent, as the object groups are.
    if (node.icon == kIconCategory) return std::nullopt;
    auto table = TableOfItemNode(node);
    if (!table) return std::nullopt;
    switch (*table) {
        case Table::Cursors:
            return ItemKind::Cursor;
        case Table::Objects:
            return ItemKind::Object;
        case Table::Music:
            return ItemKind::Music;
        case Table::Rooms:
            return ItemKind::Room;
    }
    return std::nullopt;
}

std::optional<Category> CategoryOf(const NodeRef& node) {
    // The icon alone decides whether a node is a category; the caption then picks which one.
    if (node.icon != kIconCategory) return std::nullopt;
    if (node.text == "Cursors") return Category::Cursors;
    if (node.text == "Objects") return Category::Objects;
    if (node.text == "Subjects") return Category::Subjects;
    if (node.text == "Weapons") return Category::Weapons;
    if (node.text == "Characters") return Category::Characters;
    if (node.text == "Rooms") return Category::Rooms;
    if (node.text == "Music") return Category::Music;
    return std::nullopt;
}

std::optional<Table> TableOfItemNode(const NodeRef& node) {
    if (node.icon == kIconCategory) return std::nullopt;
    if (node.parent == "Cursors") return Table::Cursors;
    if (node.parent == "Music") return Table::Music;
    if (node.parent == "Rooms") return Table::Rooms;
    // Items under any of the four object groups belong to the single objects table.
    for (const auto& group : kObjectGroups)
        if (node.parent == group.text) return Table::Objects;
    return std::nullopt;
}

}  // namespace ondrel::editor
