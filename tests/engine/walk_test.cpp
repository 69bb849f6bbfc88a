// Walk steps: sprites while walking, facing at the end, depth by the border line.

#include <gtest/gtest.h>

#include "game_builder.h"
#include "rules/walking/walk.h"

namespace ondrel::engine {
namespace {

tobjrec Character() {
    tobjrec c;
    c.name = "hero";
    c.kind = "character";
    c.walkleft = "wl";
    c.walkright = "wr";
    c.walkup = "wu";
    c.walkdown = "wd";
    c.standleft = "sl";
    c.standright = "sr";
    c.standup = "su";
    c.standdown = "sd";
    c.sprite = "sr";
    c.walkspeed = 1;
    c.scale = 100;
    return c;
}

// A current room holding the character at (x, y) on a mask of `rows`.
EngineState WalkState(const std::vector<std::string>& rows, int32_t x, int32_t y) {
    EngineState s;
    s.walkmask = test::MaskImage(rows);
    s.prefs.width = s.walkmask.width;
    s.prefs.height = s.walkmask.height;
    troom& room = s.rooms.emplace_back();
    room.objects.push_back(Character());
    room.objects[0].x = x;
    room.objects[0].y = y;
    return s;
}

void WalkToEnd(EngineState& s, std::vector<std::string>* sprites = nullptr) {
    for (int guard = 0; s.hero.walking && guard < 1000; ++guard) {
        WalkStep(s);
        if (sprites) sprites->push_back(s.room().objects[0].sprite);
    }
}

TEST(Walk, WalkingLeftShowsWalkLeftAndStandsLeftWithoutAFacing) {
    EngineState s = WalkState({"..........", ".........."}, 18, 0);
    s.room().objects[0].frame = 3;
    StartWalk(s, 0, 0, 0, "<nochange>");
    std::vector<std::string> sprites;
    WalkToEnd(s, &sprites);
    ASSERT_GE(sprites.size(), 3u);
    EXPECT_EQ(sprites[0], "sr");  // the first step only puts the walker on point 0
    EXPECT_EQ(sprites[1], "wl");
    EXPECT_EQ(sprites.back(), "sl");
    const tobjrec& w = s.room().objects[0];
    EXPECT_EQ(w.x, 0);
    EXPECT_EQ(w.y, 0);
    EXPECT_EQ(w.frame, 0);
    EXPECT_EQ(w.animtick, 0);
}

TEST(Walk, AGivenFacingWinsOverTheLastMove) {
    EngineState s = WalkState({"..........", ".........."}, 18, 0);
    StartWalk(s, 0, 0, 0, "<up>");
    WalkToEnd(s);
    EXPECT_EQ(s.room().objects[0].sprite, "su");
}

TEST(Walk, VerticalMovesOverrideHorizontalOnesAndRestartTheAnimation) {
    EngineState s = WalkState({"...."}, 0, 0);
    tobjrec& w = s.room().objects[0];
    s.pathpoints = {{0, 0, 0}, {0, 4, 4}, {0, 8, 4}, {0, 8, 4}};
    s.pathlen = 3;
    s.hero.walking = true;
    s.hero.walkdir = "<nochange>";
    WalkStep(s);  // onto point 0
    w.frame = 2;
    w.animtick = 5;
    WalkStep(s);  // right and down: down
    EXPECT_EQ(w.sprite, "wd");
    EXPECT_EQ(w.frame, 0);
    EXPECT_EQ(w.animtick, 0);
    w.frame = 2;
    WalkStep(s);  // right only
    EXPECT_EQ(w.sprite, "wr");
    w.frame = 2;
    WalkStep(s);  // no move: the sprite and its frame stay
    EXPECT_EQ(w.sprite, "wr");
    EXPECT_EQ(w.frame, 2);
    WalkStep(s);  // past the last point: the walk ends facing right
    EXPECT_FALSE(s.hero.walking);
    EXPECT_EQ(w.sprite, "sr");
}

TEST(Walk, StopWalkKeepsTheSprite) {
    EngineState s = WalkState({"..........", ".........."}, 18, 0);
    StartWalk(s, 0, 0, 0, "<down>");
    WalkStep(s);
    WalkStep(s);
    s.room().objects[0].frame = 4;
    StopWalk(s);
    EXPECT_FALSE(s.hero.walking);
    EXPECT_EQ(s.room().objects[0].sprite, "wl");
    EXPECT_EQ(s.room().objects[0].frame, 0);
}

TEST(Walk, BorderDepthFollowsTheMainCharacterAgainstTheBorderLine) {
    troom room;
    room.objects.resize(2);
    tobjrec& pillar = room.objects[1];
    pillar.constdepth = false;
    pillar.y = 300;
    pillar.hotspoty = 80;
    pillar.border = 100;  // the line lies at y 320
    pillar.behinddepth = 7;
    pillar.frontdepth = -3;
    room.objects[0].y = 319;
    UpdateBorderDepths(room);
    EXPECT_EQ(pillar.depth, 7);
    room.objects[0].y = 320;
    UpdateBorderDepths(room);
    EXPECT_EQ(pillar.depth, -3);
    pillar.constdepth = true;
    pillar.depth = 1;
    room.objects[0].y = 0;
    UpdateBorderDepths(room);
    EXPECT_EQ(pillar.depth, 1);
}

TEST(Walk, WalkSpeedFourOverAFortyCellRouteSamplesEveryFourthCell) {
    EngineState s = WalkState({std::string(45, '.')}, 0, 0);
    s.room().objects[0].walkspeed = 4;
    StartWalk(s, 0, 80, 0, "<nochange>");
    // Samples at cells 36, 32, ..., 4 from the target; the one at 36 makes way for the start.
    EXPECT_EQ(s.pathlen, 9);
    EXPECT_EQ(s.pathpoints[1].x, 8);
    EXPECT_EQ(s.pathpoints.back().x, 80);
}

}  // namespace
}  // namespace ondrel::engine
