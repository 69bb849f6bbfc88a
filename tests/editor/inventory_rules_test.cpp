/*
 * Tests the editor's inventory-layout rules: the preview and dialog sizes, moving and resizing a
 * cell inside the preview, and the CellGestures state machine. That state machine turns Press,
 * Move and Release on the preview into changes to a tinvrec. Each gesture case builds a fresh
 * tinvrec and one CellGestures, then checks the gesture, the selected slot and the cells. Press
 * edits the record only after StartAdding. Panel-object slots are covered at the end.
 */
#include "inventory/inventory_rules.h"

#include <gtest/gtest.h>

namespace ondrel::editor {
namespace {

// Builds a cell that is in use. Edges are inclusive, so Cell(10, 20, 49, 69) is 40 wide and 50
// high.
tshellrec Cell(int left, int top, int right, int bottom, std::string objname = {}) {
    return {left, top, right, bottom, true, std::move(objname)};
}

TEST(InventoryRules, PreviewIsTheGameWindowAndTheDialogIs230Higher) {
    tprefsrec prefs;
    prefs.width = 800;
    prefs.height = 600;
    EXPECT_EQ(InventoryPreviewSize(prefs), (PreviewSize{800, 600}));
    // The dialog keeps the preview width and adds 230 to its height: 600 + 230 = 830.
    EXPECT_EQ(InventoryDialogSize(prefs), (PreviewSize{800, 830}));
}

TEST(InventoryRules, CellFieldsKeepTheCellInsideThePreview) {
    const PreviewSize preview{800, 600};
    const tshellrec cell = Cell(10, 20, 49, 69);  // 40 x 50
    EXPECT_EQ(CellWidth(cell), 40);
    EXPECT_EQ(CellHeight(cell), 50);
    // A new left or top is taken only if the whole cell stays inside the preview. Left 760 puts
    // the right edge at 760 + 40 - 1 = 799, the last column of 800, while 761 would reach 800. Top
    // 550 likewise ends at 599, and negative values are refused.
    const struct {
        int value;
        bool left;  // else top
        bool taken;
    } cases[] = {
        {760, true, true},  {761, true, false},  {0, true, true},    {-1, true, false},
        {550, false, true}, {551, false, false}, {-5, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        auto moved =
            c.left ? CellWithLeft(cell, c.value, preview) : CellWithTop(cell, c.value, preview);
        ASSERT_EQ(moved.has_value(), c.taken);
        if (!moved) continue;
        EXPECT_EQ(CellWidth(*moved), 40);
        EXPECT_EQ(CellHeight(*moved), 50);
        EXPECT_EQ(c.left ? moved->left : moved->top, c.value);
    }
    // Keeps left and top and sets the inclusive far edges from a width and height: right = 10 + 5
    // - 1 = 14, bottom = 20 + 1 - 1 = 20.
    const tshellrec sized = CellWithSize(cell, 5, 1);
    EXPECT_EQ(sized, Cell(10, 20, 14, 20));
}

// Where a press lands on one cell from (10, 10) to (49, 49).
TEST(InventoryRules, PressGrabsACellOrOneOfItsCorners) {
    // Each corner owns a square reaching 3 pixels to either side of it: (7, 10) and (13, 13) are
    // within 3 of (10, 10), while (6, 10) is 4 away. A press on the body holds the cell, and grab
    // is the offset from its top-left: (30, 30) - (10, 10) = (20, 20).
    const struct {
        Point at;
        ShellGesture gesture;
        Point grab;
    } cases[] = {
        {{30, 30}, ShellGesture::Holding, {20, 20}},
        {{7, 10}, ShellGesture::TopLeft, {}},  // 3 left of the corner: still its square
        {{6, 10}, ShellGesture::None, {}},
        {{13, 13}, ShellGesture::TopLeft, {3, 3}},  // inside, and the corner wins
        {{52, 7}, ShellGesture::TopRight, {}},
        {{10, 52}, ShellGesture::BottomLeft, {}},
        {{46, 46}, ShellGesture::BottomRight, {36, 36}},
        {{49, 53}, ShellGesture::None, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        tinvrec inv;
        inv.shells[4] = Cell(10, 10, 49, 49);
        const tinvrec before = inv;
        CellGestures gestures;
        // Without StartAdding a press only selects: it returns false, leaves the record alone, and
        // selected() is -1 on a miss.
        EXPECT_FALSE(gestures.Press(inv, c.at));
        EXPECT_EQ(inv, before);
        EXPECT_EQ(gestures.gesture(), c.gesture);
        EXPECT_EQ(gestures.selected(), c.gesture == ShellGesture::None ? -1 : 4);
        if (c.gesture == ShellGesture::Holding) {
            EXPECT_EQ(gestures.grab(), c.grab);
        }
    }
}

// Cells are tested in slot order and later hits win; a corner takes its cell only when it
// changes the gesture.
TEST(InventoryRules, OverlappingCellsAreTestedInSlotOrder) {
    // At (42, 42) the second cell's corner at 40 is 2 away, so slot 1 wins over the held first
    // cell. At (48, 48) the second's corner at 52 is 4 away, so slot 0 keeps its bottom-right.
    const struct {
        tshellrec first, second;
        Point at;
        ShellGesture gesture;
        int selected;
    } cases[] = {
        {Cell(10, 10, 49, 49), Cell(40, 40, 79, 79), {45, 45}, ShellGesture::Holding, 1},
        {Cell(10, 10, 49, 49), Cell(40, 40, 79, 79), {42, 42}, ShellGesture::TopLeft, 1},
        {Cell(10, 10, 49, 49), Cell(52, 52, 90, 90), {50, 50}, ShellGesture::TopLeft, 1},
        {Cell(10, 10, 49, 49), Cell(52, 52, 90, 90), {48, 48}, ShellGesture::BottomRight, 0},
        {Cell(10, 10, 49, 49), Cell(10, 10, 29, 29), {8, 8}, ShellGesture::TopLeft, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        tinvrec inv;
        inv.shells[0] = c.first;
        inv.shells[1] = c.second;
        CellGestures gestures;
        gestures.Press(inv, c.at);
        EXPECT_EQ(gestures.gesture(), c.gesture);
        EXPECT_EQ(gestures.selected(), c.selected);
    }
}

TEST(InventoryRules, DrawingACellUpAndLeftEndsWithItsCornersInOrder) {
    tinvrec inv;
    inv.shells[0] = Cell(0, 0, 9, 9);
    inv.shells[1].objname = "key";  // a free slot keeps the object it held
    CellGestures gestures;
    // The next press claims the first unused slot, here 1, as a one-pixel cell at the press point
    // and drags its bottom-right corner; objname is kept.
    gestures.StartAdding();
    EXPECT_TRUE(gestures.Press(inv, {100, 100}));
    EXPECT_EQ(gestures.selected(), 1);
    EXPECT_EQ(gestures.gesture(), ShellGesture::BottomRight);
    EXPECT_EQ(inv.shells[1], Cell(100, 100, 100, 100, "key"));
    EXPECT_TRUE(gestures.Move(inv, {60, 70}));
    EXPECT_EQ(inv.shells[1], Cell(100, 100, 60, 70, "key"));
    // Release swaps crossed edges so that left <= right and top <= bottom, giving width 100 - 60 +
    // 1 = 41.
    gestures.Release(inv);
    EXPECT_EQ(gestures.gesture(), ShellGesture::None);
    EXPECT_EQ(inv.shells[1], Cell(60, 70, 100, 100, "key"));
    EXPECT_EQ(CellWidth(inv.shells[1]), 41);
}

TEST(InventoryRules, NoCellIsDrawnWhenAllAreInUse) {
    tinvrec inv;
    inv.shells.fill(Cell(0, 0, 9, 9));
    const tinvrec before = inv;
    CellGestures gestures;
    gestures.StartAdding();
    // With no unused slot the press claims nothing, and later moves report no change.
    EXPECT_FALSE(gestures.Press(inv, {100, 100}));
    EXPECT_EQ(gestures.gesture(), ShellGesture::None);
    EXPECT_FALSE(gestures.Move(inv, {120, 120}));
    EXPECT_EQ(inv, before);
}

TEST(InventoryRules, MovesFollowTheGesture) {
    // A held cell keeps the grab offset under the pointer: (100, 200) - (20, 20) = (80, 180), and
    // the size is kept, so the far edges are 119 and 219. A corner drag sets only that corner's
    // two edges.
    const struct {
        Point press;
        Point to;
        tshellrec after;
    } cases[] = {
        {{30, 30}, {100, 200}, Cell(80, 180, 119, 219)},  // held: keeps its size
        {{10, 10}, {5, 6}, Cell(5, 6, 49, 49)},          {{49, 10}, {60, 0}, Cell(10, 0, 60, 49)},
        {{10, 49}, {0, 70}, Cell(0, 10, 49, 70)},        {{49, 49}, {80, 90}, Cell(10, 10, 80, 90)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.press.x << "," << c.press.y);
        tinvrec inv;
        inv.shells[2] = Cell(10, 10, 49, 49);
        CellGestures gestures;
        gestures.Press(inv, c.press);
        EXPECT_TRUE(gestures.Move(inv, c.to));
        EXPECT_EQ(inv.shells[2], c.after);
        gestures.Release(inv);
        EXPECT_FALSE(gestures.Move(inv, {300, 300}));  // released: moves change nothing
    }
}

// Corner squares give the resize shape of their diagonal, and the body gives Move. A cell whose
// used flag is false is ignored, so its body shows Arrow.
TEST(InventoryRules, PointerShapeShowsWhatAPressWouldDo) {
    tinvrec inv;
    inv.shells[0] = Cell(10, 10, 49, 49);
    inv.shells[1] = Cell(100, 100, 139, 139);
    inv.shells[1].used = false;  // not in use: no shape
    const struct {
        Point at;
        PointerShape shape;
    } cases[] = {
        {{0, 0}, PointerShape::Arrow},      {{8, 12}, PointerShape::SizeNwSe},
        {{52, 52}, PointerShape::SizeNwSe}, {{49, 10}, PointerShape::SizeNeSw},
        {{7, 52}, PointerShape::SizeNeSw},  {{30, 30}, PointerShape::Move},
        {{120, 120}, PointerShape::Arrow},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PointerShapeAt(inv, c.at), c.shape) << c.at.x << "," << c.at.y;
}

TEST(InventoryRules, PanelObjectsTakeTheFirstFreeSlot) {
    // AddPanelObject takes the first slot with an empty objname, resets its x and y to 0, and
    // returns -1 once slots 0 to 9 all hold a name. PanelObjectSlot returns the last slot holding
    // a name. RemovePanelObject restores a default troomobjrec.
    tinvrec inv;
    inv.objects[0].objname = "save";
    inv.objects[1] = {"", 40, 50, 0, 100};  // a free slot's old place is not kept
    EXPECT_EQ(AddPanelObject(inv, "menu"), 1);
    EXPECT_EQ(inv.objects[1].x, 0);
    EXPECT_EQ(inv.objects[1].y, 0);
    EXPECT_EQ(AddPanelObject(inv, "save"), 2);
    EXPECT_EQ(PanelObjectSlot(inv, "save"), 2);  // the last match
    EXPECT_EQ(PanelObjectSlot(inv, "load"), -1);
    RemovePanelObject(inv, 2);
    EXPECT_EQ(inv.objects[2], troomobjrec{});
    EXPECT_EQ(PanelObjectSlot(inv, "save"), 0);

    for (int i = 0; i < 10; ++i) inv.objects[i].objname = "x";
    EXPECT_EQ(AddPanelObject(inv, "menu"), -1);
}

}  // namespace
}  // namespace ondrel::editor
