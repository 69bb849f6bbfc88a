// Which instance is under the mouse: transparent pixels, pictures that are only masks, external
// masks, scale, and depth between overlapping instances.

#include <gtest/gtest.h>

#include "loaded_game.h"
#include "script/events/dispatch.h"

namespace ondrel::engine {
namespace {

constexpr uint32_t kKey = 0x00FF00, kRed = 0xFF0000, kBlack = 0x000000;

// A 4 x 4 picture of `color` whose top-left 2 x 2 pixels are `corner`.
Picture Square(uint32_t color, uint32_t corner, bool transparent, uint32_t transparentcolor) {
    Picture pic;
    pic.width = pic.height = 4;
    pic.image = {4, 4, std::vector<uint32_t>(16, 0xFF000000u | color)};
    for (int i : {0, 1, 4, 5}) pic.image.pixels[i] = 0xFF000000u | corner;
    pic.transparent = transparent;
    pic.transparentcolor = transparentcolor;
    return pic;
}

// The hero and the objects "a" (index 1) and "b" (index 2), both at (100, 100) with the hotspot at
// their top-left corner; the tests give them pictures of their own.
class HitTest : public ::testing::Test {
  protected:
    static test::GameBuilder Game() {
        test::GameBuilder g;
        g.prefs.mainchar = "hero";
        g.AddObject("hero", "character");
        troomrec& hall = g.AddRoom("hall");
        test::GameBuilder::Place(hall, "hero", 500, 400);
        for (const char* name : {"a", "b"}) {
            tobjrec& obj = g.AddObject(name);
            obj.hotspotx = obj.hotspoty = 0;
            obj.sprite = "sprite.dxg";
            g.AddSprite(name, "sprite.dxg", 4, 4, 0xFFFF0000u);
            test::GameBuilder::Place(hall, name, 100, 100);
        }
        return g;
    }

    tobjrec& Inst(int i) { return s.room().objects[i]; }
    void Give(int i, Picture pic, int slot = kSpriteSlot) {
        s.spritesets[i][slot] = {std::move(pic)};
    }
    int At(int x, int y) {
        s.mousex = x;
        s.mousey = y;
        return ObjectUnderCursor(s);
    }

    test::LoadedGame game{Game()};
    EngineState& s = game.state;
};

TEST_F(HitTest, TheTransparentColourOfAPictureLetsTheMouseThrough) {
    ASSERT_EQ(Inst(1).name, "a");
    Inst(2).active = false;
    struct Case {
        const char* name;
        Picture pic;
        bool maskonly;
        bool corner, body;  // a hit at (100, 100) and at (103, 103)
    };
    const Case cases[] = {
        {"keyed corner", Square(kRed, kKey, true, kKey), false, false, true},
        {"not transparent", Square(kRed, kKey, false, kKey), false, true, true},
        {"mask only: black lets through", Square(kRed, kBlack, false, kKey), true, false, true},
        {"mask only: its own key does not", Square(kRed, kKey, true, kKey), true, true, true},
        {"mask only: a black body", Square(kBlack, kRed, true, kRed), true, true, false},
    };
    for (const Case& c : cases) {
        Give(1, c.pic);
        Inst(1).maskonly = c.maskonly;
        EXPECT_EQ(At(100, 100) == 1, c.corner) << c.name;
        EXPECT_EQ(At(103, 103) == 1, c.body) << c.name;
    }
}

TEST_F(HitTest, BoxBoundsAndScale) {
    Inst(2).active = false;
    Give(1, Square(kRed, kRed, true, kKey));
    // Bounds included: the column and row just past the last pixel still count.
    EXPECT_EQ(At(104, 104), 1);
    EXPECT_EQ(At(105, 100), -1);
    EXPECT_EQ(At(99, 100), -1);

    // At twice the size the box is 8 x 8 and the keyed corner covers its first 4 x 4 pixels.
    Give(1, Square(kRed, kKey, true, kKey));
    Inst(1).scale = 200;
    EXPECT_EQ(At(107, 107), 1);
    EXPECT_EQ(At(103, 103), -1);  // (3 / 2 - 0.5) = 1: the corner
    EXPECT_EQ(At(105, 101), 1);   // (5 / 2 - 0.5) = 2: the body
    EXPECT_EQ(At(108, 108), 1);
    EXPECT_EQ(At(109, 108), -1);
    Inst(1).scale = 0;
    EXPECT_EQ(At(101, 101), -1);
}

TEST_F(HitTest, AnExternalMaskDecidesInsteadOfTheSprite) {
    Inst(2).active = false;
    Give(1, Square(kRed, kKey, true, kKey));
    Inst(1).extmask = "mask.dxg";
    // An 8 x 8 mask, black on its left half: it hits where the sprite has no pixels at all, and
    // misses on the sprite's visible body.
    Picture mask;
    mask.width = mask.height = 8;
    mask.image = {8, 8, std::vector<uint32_t>(64, 0xFFFFFFFFu)};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) mask.image.pixels[y * 8 + x] = 0xFF000000u;
    mask.transparent = false;
    Give(1, mask, kExtMaskSlot);
    EXPECT_EQ(At(106, 106), 1);
    EXPECT_EQ(At(103, 103), -1);
    EXPECT_EQ(At(100, 100), -1);
    // An external mask that is not loaded hits nothing.
    s.spritesets[1][kExtMaskSlot].clear();
    EXPECT_EQ(At(106, 106), -1);
}

TEST_F(HitTest, TheSmallestDepthWinsAndTheLowerIndexOnATie) {
    Give(1, Square(kRed, kRed, false, kKey));
    Give(2, Square(kRed, kRed, false, kKey));
    Inst(1).depth = Inst(2).depth = 5;
    EXPECT_EQ(At(101, 101), 1);
    Inst(2).depth = 4;
    EXPECT_EQ(At(101, 101), 2);
    Inst(2).active = false;
    EXPECT_EQ(At(101, 101), 1);
    Inst(1).name.clear();
    EXPECT_EQ(At(101, 101), -1);
}

TEST_F(HitTest, CoordinatesWhoseSumPassesThirtyTwoBitsLieFarOffNotWrappedAround) {
    Give(1, Square(kRed, kRed, false, kKey));
    Inst(2).name.clear();
    // The view offset and the placement add up to 2^32 - 2; less a hotspot of -102 the box
    // starts 2^32 + 100 to the right, which 32-bit sums would take for 100.
    s.inv.viewx = s.inv.viewy = INT32_MAX;
    Inst(1).x = Inst(1).y = INT32_MAX;
    Inst(1).hotspotx = Inst(1).hotspoty = -102;
    EXPECT_EQ(At(101, 101), -1);
    s.inv.viewx = s.inv.viewy = INT32_MIN;
    Inst(1).x = Inst(1).y = INT32_MIN;
    Inst(1).hotspotx = Inst(1).hotspoty = INT32_MAX;
    EXPECT_EQ(At(0, 0), -1);
}

}  // namespace
}  // namespace ondrel::engine
