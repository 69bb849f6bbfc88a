// Rounding, perspective scale, depth order and placement of the frame.

#include <gtest/gtest.h>

#include <tuple>

#include "fake_platform.h"
#include "rules/drawing/fade.h"
#include "rules/drawing/render_frame.h"
#include "rules/geometry/geometry.h"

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
    EXPECT_EQ(InstanceBox(inst, 21, 41, 3, 4), (WideBox{98, 194, 108, 214}));
    inst.scale = 100;
    EXPECT_EQ(InstanceBox(inst, 21, 41, 0, 0), (WideBox{90, 180, 111, 221}));
    // Placements and hotspots at the ends of 32 bits reach past them, not around.
    inst.x = INT32_MAX;
    inst.hotspotx = INT32_MIN;
    inst.y = INT32_MIN;
    inst.hotspoty = INT32_MAX;
    EXPECT_EQ(InstanceBox(inst, 21, 41, INT32_MAX, INT32_MIN),
              (WideBox{3LL * INT32_MAX + 1, 3LL * INT32_MIN + 1, 3LL * INT32_MAX + 22,
                       3LL * INT32_MIN + 42}));
}

TEST(Geometry, OnlyThePartOfAStretchOnTheSurfaceIsDrawn) {
    // 10 x 10 source pixels on a 640 x 480 surface.
    const Box source{0, 0, 10, 10};
    struct Case {
        const char* name;
        WideBox target;
        std::optional<VisiblePart> part;
    };
    const std::vector<Case> cases = {
        {"wholly on the surface", {5, 6, 25, 26}, VisiblePart{source, {5, 6, 20, 20}}},
        {"off every edge", {-700, 480, -600, 500}, std::nullopt},
        {"just past the right edge", {640, 0, 660, 10}, std::nullopt},
        // 100 pixels a source pixel: columns 3..9 from x -300 reach the surface, rows 0..4.
        {"half off the left and bottom",
         {-340, 20, 660, 1020},
         VisiblePart{{3, 0, 7, 5}, {-40, 20, 700, 500}}},
        // Scale 32767 %, hotspot (5, 5) at (320, 240): 327.7 pixels a source pixel; columns and
        // rows 4 and 5 show.
        {"the largest scale",
         {-1318, -1398, 1959, 1879},
         VisiblePart{{4, 4, 2, 2}, {-7, -87, 655, 655}}},
    };
    for (const Case& c : cases) {
        const std::optional<VisiblePart> part = ClipToSurface(source, c.target, 640, 480);
        ASSERT_EQ(part.has_value(), c.part.has_value()) << c.name;
        if (!part) continue;
        EXPECT_EQ(std::tie(part->source.x, part->source.y, part->source.w, part->source.h),
                  std::tie(c.part->source.x, c.part->source.y, c.part->source.w, c.part->source.h))
            << c.name;
        EXPECT_EQ(std::tie(part->target.x, part->target.y, part->target.w, part->target.h),
                  std::tie(c.part->target.x, c.part->target.y, c.part->target.w, c.part->target.h))
            << c.name;
    }
}

TEST(Geometry, AnInstanceAtTheLargestScaleHandsOnlyWhatShowsToThePlatform) {
    test::FakePlatform platform;
    EngineState s;
    s.platform = &platform;
    s.prefs.width = 640;
    s.prefs.height = 480;
    troom& room = s.rooms.emplace_back();
    room.objects.resize(2);
    tobjrec& giant = room.objects[1];
    giant.name = "giant";
    giant.x = 320;
    giant.y = 240;
    giant.hotspotx = giant.hotspoty = 5;
    giant.scale = 32767;
    giant.alpha = 128;
    Picture pic;
    pic.width = pic.height = 10;
    pic.image = Image{10, 10, std::vector<uint32_t>(100, 0xFF808080u)};
    pic.texture = platform.CreateTexture(pic.image);
    s.spritesets.resize(2);
    s.spritesets[1][kSpriteSlot].push_back(pic);
    DrawInstance(s, 1);
    ASSERT_EQ(platform.draws.size(), 1u);
    const test::DrawCall& draw = platform.draws[0];
    // As the clipping case "the largest scale" above: 2 x 2 of the 10 x 10 pixels show.
    EXPECT_EQ(std::tie(draw.source.x, draw.source.y, draw.source.w, draw.source.h),
              std::tuple(4, 4, 2, 2));
    EXPECT_EQ(std::tie(draw.target.x, draw.target.y, draw.target.w, draw.target.h),
              std::tuple(-7, -87, 655, 655));
    EXPECT_EQ(draw.alpha, 128);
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
