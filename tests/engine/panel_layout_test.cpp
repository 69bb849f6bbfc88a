// Placement rules of the panel, the dialog and the hints: pure arithmetic on sizes.

#include <gtest/gtest.h>

#include "rules/panels/dialog.h"
#include "rules/panels/hints.h"
#include "rules/panels/panel.h"

namespace ondrel::engine {
namespace {

// Lines of the given widths, 16 pixels high; "a" and "X" as the player's font has them.
DialogMetrics Metrics(std::vector<int> widths, int headw = 0, int headh = 0) {
    DialogMetrics m;
    for (int w : widths) m.lines.push_back({w, 16});
    m.a = {7, 16};
    m.x = {9, 16};
    m.headw = headw;
    m.headh = headh;
    // A 640-wide window gives the 320 that the centred layout halves widths against.
    m.windowwidth = 640;
    return m;
}

TEST(DialogLayout, NarrowTextsMakeABox165PixelsWide) {
    const DialogLayout d = LayOutDialog(Metrics({40, 30, 50}), 0);
    // None of 40, 30 or 50 reaches 150, so the width stays at 150 and the box adds 15 to it.
    EXPECT_EQ(d.w, 150);
    EXPECT_EQ(d.box.right - d.box.left, 165);
}

TEST(DialogLayout, WidthFollowsTheWidestLineAndTheCaptionBesideTheHead) {
    EXPECT_EQ(LayOutDialog(Metrics({200, 100}, 50, 40), 0).w, 260);  // caption + head + 10
    EXPECT_EQ(LayOutDialog(Metrics({200, 300}, 50, 40), 0).w, 300);  // widest option
}

TEST(DialogLayout, TopBaseIsFixedWhateverTheWindowHeight) {
    // Caption and three options, a 40-pixel head: 3 x 16 + 40 + 25 = 113.
    const DialogMetrics m = Metrics({100, 60, 60, 60}, 30, 40);
    // Mode 0 is the bottom layout: x is 15 and y is 460 less the height of 113.
    const DialogLayout bottom = LayOutDialog(m, 0);
    EXPECT_EQ(bottom.x, 15);
    EXPECT_EQ(bottom.y, 460 - 113);
    const DialogLayout centred = LayOutDialog(m, 1);
    // Integer halving: 113 / 2 is 56, so y is 184.
    EXPECT_EQ(centred.y, 240 - 113 / 2);
    // Caption 100 + head 30 + 10 is 140 and the options are 60, so the width stays at 150 and x is
    // 320 - 75 = 245.
    EXPECT_EQ(centred.x, 320 - 150 / 2);
    // The box starts 5 below y, is 165 wide, and reaches 30 + the head's 40 + three 16-pixel
    // options below y.
    EXPECT_EQ(centred.box,
              (Rect{centred.x, centred.y + 5, centred.x + 165, centred.y + 30 + 40 + 3 * 16}));
}

TEST(DialogLayout, CloseMarkAndOptionsBelowTheHead) {
    const DialogLayout d = LayOutDialog(Metrics({100, 60, 80}, 30, 40), 0);
    const int x = d.x, y = d.y, w = d.w;
    // The close mark's right edge is 10 past the text width, and it is as wide as "X" (9) and 16
    // high.
    EXPECT_EQ(d.targets.close, (Rect{x + w + 10 - 9, y + 10, x + w + 10, y + 26}));
    // Only the two option lines become targets; the caption does not.
    ASSERT_EQ(d.targets.options.size(), 2u);
    // Each option starts 5 in, is as wide as its line (60 here), and sits 20 below the head's 40,
    // offset by the lines above it; its top and bottom differ by 14 rather than 16.
    EXPECT_EQ(d.targets.options[0], (Rect{x + 5, 40 + y + 20, x + 65, 16 + 40 + y + 18}));
    EXPECT_EQ(d.targets.options[1], (Rect{x + 5, 16 + 40 + y + 20, x + 85, 32 + 40 + y + 18}));
}

TEST(HintLayout, LinesSplitAtEveryHashKeepingEmptyOnes) {
    EXPECT_EQ(HintLines("Old#door"), (std::vector<std::string>{"Old", "door"}));
    // Two hashes in a row leave an empty line between them.
    EXPECT_EQ(HintLines("a##b"), (std::vector<std::string>{"a", "", "b"}));
    // An empty hint still yields one empty line, not none.
    EXPECT_EQ(HintLines(""), (std::vector<std::string>{""}));
}

TEST(HintLayout, LinesStackUpwardsAndOnlyTheVerticalOffsetIsScaled) {
    tobjrec inst;
    inst.x = 100;
    inst.y = 200;
    inst.hintx = 10;
    inst.hinty = -31;
    inst.hotspotx = 4;
    inst.hotspoty = 6;
    inst.scale = 50;
    // (-31 - 6) x 0.5 = -18.5; the whole sum is rounded, halves to the even neighbour.
    EXPECT_EQ(HintLinePlace(inst, 0, 0, 2, 1, 40), (std::array<int, 2>{86, 142}));    // 141.5
    EXPECT_EQ(HintLinePlace(inst, 0, 0, 2, 2, 40), (std::array<int, 2>{86, 162}));    // 161.5
    // The extra offsets 30 and 7 are added unscaled: x is 136 - 20.5 = 115.5, which becomes 116,
    // and y is 181.5 + 7 - 20 = 168.5, which becomes 168.
    EXPECT_EQ(HintLinePlace(inst, 30, 7, 1, 1, 41), (std::array<int, 2>{116, 168}));  // 168.5
}

TEST(HighlightedCell, OnlyCellsAsLargeAsTheCursorThatHaveSomethingToSwap) {
    EngineState s;
    Picture cursor;
    cursor.width = 16;
    cursor.height = 16;
    s.cursorpics = {cursor};
    s.inv.shells[0] = tshellrec{0, 0, 15, 40, true, "key"};     // one pixel too narrow
    s.inv.shells[1] = tshellrec{0, 0, 16, 16, true, "rope"};    // just large enough
    s.inv.shells[2] = tshellrec{20, 0, 40, 20, true, ""};       // empty
    s.inv.shells[3] = tshellrec{10, 10, 30, 30, true, "nail"};  // overlaps 1 and 2
    struct Case {
        int x, y;
        bool holding;
        int expected;
    };
    // (5,5) skips the too-narrow cell 0 for cell 1. (25,5) finds only the empty cell 2, so it
    // gives -1 unless a subject is held. (5,30) lies only in the narrow cell 0. Where cells 1 and
    // 3 overlap, 3 is returned.
    for (const Case& c : {Case{5, 5, false, 1}, Case{16, 16, false, 3}, Case{25, 5, false, -1},
                          Case{25, 5, true, 2}, Case{5, 30, true, -1}, Case{12, 12, true, 3}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        s.mousex = c.x;
        s.mousey = c.y;
        // Holding any subject lets an empty cell count as having something to swap.
        s.holdingsubj = c.holding ? "hook" : "";
        EXPECT_EQ(HighlightedCell(s), c.expected);
    }
}

}  // namespace
}  // namespace ondrel::engine
