/*
 * Checks the project tree built from a Project. BuildTreeNodes gives group and item nodes, and
 * ItemKindOf, CategoryOf and TableOfItemNode tell from a node what it opens, what it adds and from
 * which table it removes. Flatten turns the node tree into "text/icon" strings indented two spaces
 * per level, so that one vector comparison checks order, nesting and icons together.
 */
#include "project/tree_nodes.h"
#include "game_fixture.h"
#include "project/items.h"

namespace ondrel::editor {
namespace {

// Each node as "text/icon", children indented by two spaces.
void Flatten(const std::vector<TreeNode>& nodes, int depth, std::vector<std::string>& out) {
    // Depth first: each node is followed at once by its children at depth + 1, for example
    // "Objects/0" then "  Subjects/0".
    for (const auto& node : nodes) {
        out.push_back(std::string(depth * 2, ' ') + node.text + "/" + std::to_string(node.icon));
        Flatten(node.children, depth + 1, out);
    }
}

// Flattens from depth 0, with no indent.
std::vector<std::string> Flat(const Project& project) {
    std::vector<std::string> out;
    Flatten(BuildTreeNodes(project), 0, out);
    return out;
}

TEST(TreeNodes, AnEmptyGameShowsTheGroupsAndTheSingleNodes) {
    Project game;
    // Every group node has icon 0, and each group appears even with nothing in it; the objects
    // group holds one subgroup per kind.
    const std::vector<std::string> expected = {
        "Cursors/0",    "Music/0",      "Objects/0",           "  Objects/0",
        "  Subjects/0", "  Weapons/0",  "  Characters/0",      "Rooms/0",
        "Inventory/8",  "Languages/10", "Global preferences/6"};
    EXPECT_EQ(Flat(game), expected);
}

TEST(TreeNodes, ItemsGoUnderTheirGroupSorted) {
    Project game;
    const tprefsrec prefs{};
    const std::pair<const char*, const char*> objects[] = {
        {"zebra", "object"},   {"Apple", "object"}, {"key", "subject"}, {"sword", "weapon"},
        {"hero", "character"}, {"axe", "weapon"},   {"menu", "menu"},   {"banana", "object"}};
    int slot = 0;
    // Records go to slots 0 to 7 in list order, so the order in the tree below comes from sorting
    // and not from slots.
    for (auto [name, kind] : objects)
        game.objects.Edit(slot++) = NewObjectRecord(name, kind, prefs);
    // street is in slot 3 and attic in slot 1, yet they show as attic, then street.
    game.rooms.Edit(3) = NewRoomRecord("street");
    game.rooms.Edit(1) = NewRoomRecord("attic");
    game.cursors.Edit(0) = NewCursorRecord("hand");
    // theme in slot 2 and Intro in slot 0 show as Intro, then theme, each with icon 9.
    game.musics.Edit(2) = {"theme", ""};
    game.musics.Edit(0) = {"Intro", ""};

    // Items sit under their kind's subgroup, sorted by name; "menu", whose kind is "menu", appears
    // in no group.
    const std::vector<std::string> expected = {"Cursors/0",
                                               "  hand/1",
                                               "Music/0",
                                               "  Intro/9",
                                               "  theme/9",
                                               "Objects/0",
                                               "  Objects/0",
                                               "    Apple/1",
                                               "    banana/1",
                                               "    zebra/1",
                                               "  Subjects/0",
                                               "    key/1",
                                               "  Weapons/0",
                                               "    axe/1",
                                               "    sword/1",
                                               "  Characters/0",
                                               "    hero/1",
                                               "Rooms/0",
                                               "  attic/1",
                                               "  street/1",
                                               "Inventory/8",
                                               "Languages/10",
                                               "Global preferences/6"};
    EXPECT_EQ(Flat(game), expected);
}

TEST(TreeNodes, NodesKnowWhatTheyOpenAddAndRemove) {
    struct Case {
        NodeRef node;
        std::optional<ItemKind> opens;
        std::optional<Category> adds;
        std::optional<Table> removes;
    };
    // A NodeRef is its text, icon and parent text. Group nodes only add, with the top "Objects"
    // group and the nested one both adding Category::Objects. Item nodes open and remove but add
    // nothing, and subject and character items belong to the objects table.
    const Case cases[] = {
        {{"Inventory", kIconInventory, ""}, ItemKind::Inventory, {}, {}},
        {{"Languages", kIconLanguages, ""}, ItemKind::Languages, {}, {}},
        {{"Global preferences", kIconPreferences, ""}, ItemKind::Preferences, {}, {}},
        {{"Cursors", kIconCategory, ""}, {}, Category::Cursors, {}},
        {{"Objects", kIconCategory, ""}, {}, Category::Objects, {}},
        {{"Objects", kIconCategory, "Objects"}, {}, Category::Objects, {}},
        {{"Weapons", kIconCategory, "Objects"}, {}, Category::Weapons, {}},
        {{"Music", kIconCategory, ""}, {}, Category::Music, {}},
        {{"hand", kIconItem, "Cursors"}, ItemKind::Cursor, {}, Table::Cursors},
        {{"theme", kIconMusic, "Music"}, ItemKind::Music, {}, Table::Music},
        {{"key", kIconItem, "Subjects"}, ItemKind::Object, {}, Table::Objects},
        {{"hero", kIconItem, "Characters"}, ItemKind::Object, {}, Table::Objects},
        {{"hall", kIconItem, "Rooms"}, ItemKind::Room, {}, Table::Rooms},
        // An item that happens to carry a group's name is still an item.
        {{"Rooms", kIconItem, "Rooms"}, ItemKind::Room, {}, Table::Rooms},
    };
    for (const auto& c : cases) {
        // Each failing check names the node it came from.
        SCOPED_TRACE(c.node.parent + "/" + c.node.text);
        EXPECT_EQ(ItemKindOf(c.node), c.opens);
        EXPECT_EQ(CategoryOf(c.node), c.adds);
        EXPECT_EQ(TableOfItemNode(c.node), c.removes);
    }
}

}  // namespace
}  // namespace ondrel::editor
