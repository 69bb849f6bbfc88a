/*
 * Unit-tests the plain rule functions behind the cursor and music editors. They cover where a
 * cursor image sits in the preview, when a point grabs the hotspot marker, the animation interval
 * for a speed, music time text, and why a rename is refused. Each table of cases is checked case
 * by case, and the failing input is streamed into the message.
 */
#include <gtest/gtest.h>

#include "cursor/cursor_rules.h"
#include "game_fixture.h"
#include "music/music_rules.h"
#include "project/items.h"

namespace ondrel::editor {
namespace {

TEST(CursorRules, ImageCentredInThePreview) {
    EXPECT_EQ(CursorImageOffset(32, 32), (PreviewOffset{8, 8}));
    EXPECT_EQ(CursorImageOffset(49, 49), (PreviewOffset{0, 0}));
    EXPECT_EQ(CursorImageOffset(1, 2), (PreviewOffset{24, 23}));
    // An image larger than the preview gets a negative offset, so it starts left of and above the
    // preview.
    EXPECT_EQ(CursorImageOffset(100, 60), (PreviewOffset{-26, -6}));  // larger than the preview
}

TEST(CursorRules, TheMarkerIsGrabbedWithinTenPixelsEdgesIncluded) {
    struct Case {
        int x, y;
        bool on;
    };
    const PreviewOffset offset{8, 8};  // hotspot 0, 0 sits at (8, 8)
    // The marker is at (8, 8). Points 10 pixels away on each axis, such as (−2, −2) and (18, 18),
    // count as on it; points 11 away, such as (19, 8) and (8, −3), do not.
    for (const Case& c : {Case{8, 8, true}, Case{-2, -2, true}, Case{18, 18, true},
                          Case{19, 8, false}, Case{8, -3, false}, Case{-3, 18, false}})
        EXPECT_EQ(OnHotspotMarker(c.x, c.y, offset, 0, 0), c.on) << c.x << "," << c.y;
    // A hotspot at the int limits must give a plain false, not a match from wrapped arithmetic.
    EXPECT_FALSE(OnHotspotMarker(0, 0, offset, INT32_MAX, INT32_MIN));  // no overflow
}

TEST(CursorRules, NoAnimationBelowOneMillisecond) {
    struct Case {
        int speed;
        std::optional<int> interval;
    };
    for (const Case& c :
         {Case{0, std::nullopt}, Case{-1, std::nullopt}, Case{INT32_MIN, std::nullopt}, Case{1, 1},
          Case{150, 150}, Case{INT32_MAX, INT32_MAX}})
        EXPECT_EQ(AnimationInterval(c.speed), c.interval) << c.speed;
}

TEST(MusicRules, PositionAsMinutesAndSeconds) {
    struct Case {
        int64_t ms;
        const char* shown;
    };
    for (const Case& c : {Case{0, "00:00"}, Case{999, "00:00"}, Case{125000, "02:05"},
                          Case{6000000, "100:00"}, Case{59999, "00:59"}, Case{-5, "00:00"}})
        EXPECT_EQ(MusicTime(c.ms), c.shown) << c.ms;
}

TEST(RenameRules, ANewNameMustBeFreeAndFitAName) {
    Project game;
    game.cursors.Edit(0).name = "arrow";
    game.cursors.Edit(4).name = "hand";
    game.rooms.Edit(2).name = "arrow";  // another table: no clash
    // A rename problem is nullopt when the name is accepted, or the message otherwise. Clashes
    // count only within one table, an item may keep its own name, 30 characters is the most, and a
    // backslash is refused.
    EXPECT_FALSE(RenameProblem(game, Table::Cursors, 0, "pointer"));
    EXPECT_FALSE(RenameProblem(game, Table::Cursors, 0, "arrow"));  // its own name
    EXPECT_FALSE(RenameProblem(game, Table::Cursors, 0, std::string(30, 'a')));
    EXPECT_EQ(RenameProblem(game, Table::Cursors, 0, "hand"),
              "Another cursor is already named hand");
    EXPECT_EQ(RenameProblem(game, Table::Cursors, 0, ""), "The name is empty");
    EXPECT_EQ(RenameProblem(game, Table::Cursors, 0, std::string(31, 'a')),
              "The name is longer than 30 characters");
    EXPECT_TRUE(RenameProblem(game, Table::Cursors, 0, "a\\b"));
    EXPECT_EQ(RenameProblem(game, Table::Rooms, 0, "hand"), std::nullopt);
    EXPECT_EQ(RenameProblem(game, Table::Rooms, 0, "arrow"),
              "Another room is already named arrow");
    EXPECT_TRUE(RenameProblem(game, Table::Rooms, 0, "cellar\\hall"));
}

}  // namespace
}  // namespace ondrel::editor
