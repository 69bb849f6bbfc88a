// Rounding, perspective scale, depth order and placement of the frame.

#include <gtest/gtest.h>

#include "frame/fade.h"
#include "frame/geometry.h"

namespace ondrel::engine {
namespace {

TEST(Geometry, NearestRoundsHalvesToEven) {
    const std::pair<long double, int> cases[] = {{0.5L, 0},   {1.5L, 2}, {2.5L, 2}, {-0.5L, 0},
                                                 {-1.5L, -2}, {2.4L, 2}, {2.6L, 3}};
    for (auto [v, expected] : cases) EXPECT_EQ(Nearest(v), expected) << static_cast<double>(v);
}

TEST(Geometry, ScaleFollowsTheBandAndIsClamped) {
    struct Case {
        int32_t miny, maxy;
        int hi, lo;
        int32_t y;
        int expected;
    };
    const Case cases[] = {
        {100, 300, 100, 50, 300, 100},  // at maxy: hi
        {100, 300, 100, 50, 200, 75},   // half way
        {100, 300, 100, 50, 100, 50},   // at miny: lo
        {100, 300, 100, 50, 50, 50},    // above the band: 37.5 is clamped to lo
        {100, 300, 100, 50, 400, 100},  // below the band: 125 is clamped to hi
        {0, 320, 100, 75, 160, 88},     // 87.5 rounds to the even 88
        {0, 320, 100, 93, 160, 96},     // 96.5 rounds to the even 96
        {200, 200, 90, 40, 150, 90},    // a band of no height gives hi
        {0, 320, 50, 80, 160, 80},      // hi below lo: the clamp to lo is applied last
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleOnBand(c.miny, c.maxy, c.hi, c.lo, c.y), c.expected)
            << c.miny << ".." << c.maxy << " y " << c.y;
}

TEST(Geometry, SortByDepthDrawsDeeperFirstAndKeepsIndexOrderOnTies) {
    std::vector<tobjrec> objects(5);
    const int16_t depths[] = {5, 2, 5, 7, 2};
    for (int i = 0; i < 5; ++i) objects[i].depth = depths[i];
    EXPECT_EQ(SortByDepth(objects), (std::vector<int>{3, 0, 2, 1, 4}));
}

TEST(Geometry, InstanceBoxScalesAroundTheHotspot) {
    tobjrec inst;
    inst.x = 100;
    inst.y = 200;
    inst.hotspotx = 10;
    inst.hotspoty = 20;
    inst.scale = 50;
    // Hotspot 5, 10; size nearest(10.5) = 10 and nearest(20.5) = 20.
    Box b = InstanceBox(inst, 21, 41, 3, 4);
    EXPECT_EQ(b.x, 98);
    EXPECT_EQ(b.y, 194);
    EXPECT_EQ(b.w, 10);
    EXPECT_EQ(b.h, 20);
    inst.scale = 100;
    b = InstanceBox(inst, 21, 41, 0, 0);
    EXPECT_EQ(b.x, 90);
    EXPECT_EQ(b.w, 21);
}

TEST(Geometry, TextIsKeptFiveBeyondTheWindowEdges) {
    EngineState s;
    s.prefs.width = 640;
    s.prefs.height = 480;
    EXPECT_EQ(ClampTextX(s, 700, 100), 535);
    EXPECT_EQ(ClampTextX(s, 3, 100), 5);
    EXPECT_EQ(ClampTextX(s, 100, 100), 100);
    EXPECT_EQ(ClampTextX(s, 100, 700), -65);  // wider than the window: the right limit wins
    EXPECT_EQ(ClampTextY(s, 470, 16), 459);
}

TEST(Fade, DarkeningCompoundsOverTheNineFadeOutSteps) {
    uint8_t c = 255;
    const uint8_t expected[] = {224, 168, 105, 53, 23, 11, 4, 4, 4};
    for (int i = 1; i <= 9; ++i) {
        c = DarkenChannel(c, i);
        EXPECT_EQ(c, expected[i - 1]) << "step " << i;
    }
    EXPECT_EQ(DarkenPixel(0xFF8010, 8), 0x070000u);  // 255 - 8*31, 128 - 8*16, 16 - 8*2
}

}  // namespace
}  // namespace ondrel::engine
