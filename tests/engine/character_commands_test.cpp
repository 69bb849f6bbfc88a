// Commands that walk and animate characters and objects, set standing sprites and hit points.

#include <gtest/gtest.h>

#include "script_game.h"

namespace ondrel::engine {
namespace {

using test::GameBuilder;
using test::ScriptGame;

// A hero and a cat on ground that is open left of x = 200 and blocked to the right of it; a
// three-picture "spin" animation for the cat.
GameBuilder WalkGame() {
    GameBuilder g;
    g.prefs.mainchar = "hero";
    tobjrec& hero = g.AddObject("hero", "character");
    hero.standleft = "sl.dxg";
    hero.standright = "sr.dxg";
    hero.standup = "su.dxg";
    hero.standdown = "sd.dxg";
    tobjrec& cat = g.AddObject("cat");
    cat.sprite = "sit.dxg";
    cat.animated = true;
    cat.imagespeed = 200;
    g.AddPictures("objects\\cat\\spin.dxg", PictureSet{{test::SolidPicture(4, 4, 0xFF010101u),
                                                        test::SolidPicture(4, 4, 0xFF020202u),
                                                        test::SolidPicture(4, 4, 0xFF030303u)}});
    troomrec& hall = g.AddRoom("hall");
    hall.walkmask = "mask.dxg";
    GameBuilder::Place(hall, "hero", 100, 100);
    GameBuilder::Place(hall, "cat", 150, 100);
    // Each mask row is 100 open cells then 60 blocked ones; with the walk mask at half the room's
    // resolution the border falls at x = 200, so the walk target x = 300 below lands on blocked
    // ground.
    std::vector<std::string> rows(100, std::string(100, '.') + std::string(60, '#'));
    g.AddPictures("rooms\\hall\\mask.dxg", test::MaskPictures(rows));
    return g;
}

TEST(CharacterCommands, WalktoWaitsForTheTargetThePathSearchSettledOn) {
    ScriptGame game(WalkGame());
    EngineState& s = game.state;
    // Queue returns the event's slot; after the first step the walk is followed by a waitforchar
    // at index 1, which pushes sethp back and carries the target the path search settled on.
    const int slot = game.Queue({{.command = "walkto",
                                  .str1 = "<self>",
                                  .str2 = "elsewhere",
                                  .str4 = "<left>",
                                  .num1 = 300,
                                  .num2 = 100,
                                  .num3 = 1},
                                 {.command = "sethp", .num1 = 1}},
                                "hero");
    game.Step();
    const tactionrec& wait = s.eventqueue[slot].actions[1];
    EXPECT_EQ(wait.command, "waitforchar");
    EXPECT_EQ(wait.str1, "hero");
    EXPECT_LT(wait.num1, 200);  // the blocked target moved to the nearest open point
    // The wait's target is the point the hero actually walks to, not the requested (300, 100).
    EXPECT_EQ(wait.num1, s.hero.walktox);
    EXPECT_EQ(wait.num2, s.hero.walktoy);
    // hp starts at 100, so the loop ends on the step sethp runs, that is once the wait has let the
    // script go on; 200 steps bound it.
    for (int i = 0; i < 200 && s.hero.hp == 100; ++i) game.Step();
    const tobjrec& hero = s.room().objects[0];
    EXPECT_EQ(s.hero.hp, 1);
    EXPECT_EQ(hero.x, wait.num1);
    // One more step and the hero stands with its standleft picture, as str4 "<left>" asked.
    game.Step();
    EXPECT_EQ(hero.sprite, "sl.dxg");
}

TEST(CharacterCommands, WalktoMovesAnyObjectAndStopcharEndsTheWalk) {
    ScriptGame game(WalkGame());
    EngineState& s = game.state;
    game.Queue({{.command = "walkto", .str1 = "cat", .num1 = 150, .num2 = 150, .num3 = 1},
                {.command = "sethp", .num1 = 7}});
    // objects[1] is the cat, the second object placed in WalkGame.
    for (int i = 0; i < 200 && s.hero.hp == 100; ++i) game.Step();
    EXPECT_EQ(s.hero.hp, 7);
    EXPECT_EQ(s.room().objects[1].x, 150);
    EXPECT_EQ(s.room().objects[1].y, 150);

    // This walk sets no num3; three steps in, stopchar halts it, and five more steps leave the cat
    // where it stopped, short of y = 50.
    game.Queue({{.command = "walkto", .str1 = "cat", .num1 = 150, .num2 = 50}});
    game.Step(3);
    game.Queue({{.command = "stopchar"}});
    game.Step();
    const int32_t stopped = s.room().objects[1].y;
    game.Step(5);
    EXPECT_FALSE(s.hero.walking);
    EXPECT_EQ(s.room().objects[1].y, stopped);
    EXPECT_GT(stopped, 50);
}

TEST(CharacterCommands, PlayanimWaitsForItsCyclesAndChangesBack) {
    ScriptGame game(WalkGame());
    EngineState& s = game.state;
    // num1 = 50 becomes the cat's image speed, num2 = 2 the cycles to wait for, and str4 "true"
    // restores the sprite afterwards; "<self>" stands for the event's owner, the cat.
    const int slot = game.Queue({{.command = "playanim",
                                  .str1 = "<self>",
                                  .str2 = "<self>",
                                  .str3 = "spin.dxg",
                                  .str4 = "true",
                                  .num1 = 50,
                                  .num2 = 2},
                                 {.command = "sethp", .num1 = 3}},
                                "cat");
    game.Step();
    const tobjrec& cat = s.room().objects[1];
    EXPECT_EQ(cat.sprite, "spin.dxg");
    EXPECT_EQ(cat.resobject, "cat");
    EXPECT_EQ(cat.imagespeed, 50);
    // playanim puts waitforanim and changespr into the event ahead of sethp.
    EXPECT_EQ(game.Remaining(slot),
              (std::vector<std::string>{"waitforanim", "changespr", "sethp"}));
    // Three pictures at 50 ms: a cycle takes six steps; two cycles.
    game.Step(10);
    // The first step plus ten more fall short of the twelve steps two cycles take, so sethp has
    // not run yet.
    EXPECT_EQ(s.hero.hp, 100);
    // Two more steps end the wait; changespr brings back "sit.dxg" and sethp runs.
    game.Step(2);
    EXPECT_EQ(s.hero.hp, 3);
    EXPECT_EQ(cat.sprite, "sit.dxg");
    EXPECT_EQ(cat.resobject, "cat");  // "<self>" comes back as the name it stood for
}

TEST(CharacterCommands, PlayanimWaitingForNoCyclesGoesOnAtOnce) {
    // Zero and negative cycle counts both skip the wait: sethp runs in the same step and the event
    // has nothing left.
    for (int16_t cycles : {0, -1}) {
        ScriptGame game(WalkGame());
        EngineState& s = game.state;
        const int slot = game.Queue({{.command = "playanim",
                                      .str1 = "cat",
                                      .str2 = "cat",
                                      .str3 = "spin.dxg",
                                      .str4 = "true",
                                      .num1 = 50,
                                      .num2 = cycles,
                                      .num3 = 1},
                                     {.command = "sethp", .num1 = 3}});
        game.Step();
        EXPECT_EQ(s.hero.hp, 3) << cycles;
        EXPECT_TRUE(game.Remaining(slot).empty()) << cycles;
        game.Step(20);  // the cat goes on spinning; nothing waits for it
        EXPECT_EQ(s.room().objects[1].sprite, "spin.dxg") << cycles;
    }
}

TEST(CharacterCommands, PlayanimKeepingTheNewSpriteDoesNotChangeBack) {
    ScriptGame game(WalkGame());
    EngineState& s = game.state;
    // num2 stays 0, so nothing waits, and str4 "false" adds no changespr: only the sleep remains.
    const int slot = game.Queue({{.command = "playanim",
                                  .str1 = "cat",
                                  .str2 = "cat",
                                  .str3 = "spin.dxg",
                                  .str4 = "false",
                                  .num1 = 50,
                                  .num3 = 1},
                                 {.command = "sleep", .num1 = 1000}});
    game.Step();
    EXPECT_EQ(game.Remaining(slot), (std::vector<std::string>{"sleep"}));
    EXPECT_EQ(s.room().objects[1].sprite, "spin.dxg");
}

TEST(CharacterCommands, SetcharsprAndSethp) {
    ScriptGame game(WalkGame());
    EngineState& s = game.state;
    std::vector<std::string> sprites;
    // The bracketed words pick the matching stand picture; the plain "up" is not one of them, and
    // the sprite stays "sr.dxg" from the step before.
    for (const char* word : {"<up>", "<down>", "<left>", "<right>", "up"}) {
        game.Queue({{.command = "setcharspr", .str1 = "hero", .str2 = "<actual>", .str3 = word}});
        game.Step();
        sprites.push_back(s.room().objects[0].sprite);
    }
    EXPECT_EQ(sprites,
              (std::vector<std::string>{"su.dxg", "sd.dxg", "sl.dxg", "sr.dxg", "sr.dxg"}));

    // With str1 "true" the amounts are added: 100 − 30 + 5 = 75.
    game.Queue({{.command = "sethp", .str1 = "true", .num1 = -30},
                {.command = "sethp", .str1 = "true", .num1 = 5}});
    game.Step();
    EXPECT_EQ(s.hero.hp, 75);
    // Uppercase "TRUE" is not taken as relative: hp becomes 40, not 75 + 40 = 115.
    game.Queue({{.command = "sethp", .str1 = "TRUE", .num1 = 40}});
    game.Step();
    EXPECT_EQ(s.hero.hp, 40);
}

}  // namespace
}  // namespace ondrel::engine
