/*
 * Checks the naming and placement helpers against fixed cases: the lowest free numbered name, a
 * picture name taken from a file path, and the rectangle of a scaled object placed by its hotspot.
 */
#include <gtest/gtest.h>

#include "project/naming.h"
#include "project/placement.h"

namespace ondrel::editor {
namespace {

// Each case lists the names already taken. "object10" does not take 2, and "object00", "Object0"
// and "object" take nothing, because only an exact match counts.
TEST(NumberedName, TakesTheLowestFreeNumber) {
    struct Case {
        std::vector<std::string> taken;
        const char* expected;
    };
    const Case cases[] = {
        {{}, "object0"},
        {{"object0", "object2"}, "object1"},
        {{"object2", "object1", "object0"}, "object3"},
        {{"object00", "Object0", "object"}, "object0"},  // exact, case-sensitive comparison
        {{"object0", "object1", "object10"}, "object2"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberedName("object", c.taken), c.expected);
}

// Both '\\' and '/' end the folder part, and only the last extension goes. A name that starts with
// a dot keeps it whole.
TEST(PictureNameFromFile, DropsFolderAndExtension) {
    EXPECT_EQ(PictureNameFromFile("D:\\art\\Door Open.bmp"), "Door Open");
    EXPECT_EQ(PictureNameFromFile("/home/a/art/frame.01.png"), "frame.01");
    EXPECT_EQ(PictureNameFromFile("plain"), "plain");
    EXPECT_EQ(PictureNameFromFile("/x/.hidden"), ".hidden");
}

// In the second case the hotspot y 7 * 0.5 = 3.5 rounds to 4, so top = 100 - 4 = 96. The bottom is
// 96 + 24.5 = 120.5, which rounds to the even 120.
TEST(PlacedObjectRect, ScalesAroundTheHotspotRoundingHalvesToEven) {
    // 100 %: the picture at its own size with the hotspot on the point.
    EXPECT_EQ(PlacedObjectRect(100, 200, 100, 10, 20, 50, 40), (PlacedRect{90, 180, 139, 219}));
    // 50 %: hotspot 5 * 0.5 = 2.5 rounds to 2, 49 * 0.5 + left = 24.5 + 98 -> 122 (even).
    EXPECT_EQ(PlacedObjectRect(100, 100, 50, 5, 7, 50, 50), (PlacedRect{98, 96, 122, 120}));
}

}  // namespace
}  // namespace ondrel::editor
