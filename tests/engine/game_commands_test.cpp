// Commands on the whole game: freezing, language, the held subject, calling events, sounds,
// starting anew and ending.

#include <gtest/gtest.h>

#include "script_game.h"

namespace ondrel::engine {
namespace {

using test::GameBuilder;
using test::ScriptGame;

// The one room, hall, holds the hero at (100, 300) and then the bell at (300, 100), so the bell is
// object 1. The bell's event slot 1 holds a custom2 event with one sethp action (str1 "true", num1
// 10). The callevent test expects two raises of it to leave hero.hp at 120.
GameBuilder WholeGame() {
    GameBuilder g;
    g.prefs.mainchar = "hero";
    g.prefs.defcursor = "arrow";
    g.cursors.push_back({"arrow", 0, 0, 0, 0});
    g.AddObject("hero", "character");
    tobjrec& bell = g.AddObject("bell");
    bell.hint = "Bell";
    bell.events.Edit(1).event = "custom2";
    bell.events.Edit(1).actions.Edit(0) = {.command = "sethp", .str1 = "true", .num1 = 10};
    g.AddWaves("objects\\bell\\waves.dxw", WaveSet{{{"ding", test::SilentWave()}}});
    troomrec& hall = g.AddRoom("hall");
    GameBuilder::Place(hall, "hero", 100, 300);
    GameBuilder::Place(hall, "bell", 300, 100);
    // This gives the bell's hint text "Bell" a second-language form, "Glocke", which setlanguage 2
    // is expected to show as the bell's current hint.
    g.languages.push_back("text=\"Bell\" lang2=\"Glocke\"");
    return g;
}

TEST(GameCommands, FreezingHoldsItsMode) {
    ScriptGame game(WholeGame());
    EngineState& s = game.state;
    // num1 picks the mode: 1 gives "mainchar" and 0 gives "wholegame". Freezing again while frozen
    // only changes the mode.
    game.Queue({{.command = "freezgame", .num1 = 1}});
    game.Step();
    EXPECT_TRUE(s.frozen);
    EXPECT_EQ(s.freezemode, "mainchar");
    game.Queue({{.command = "freezgame", .num1 = 0}});
    game.Step();
    EXPECT_EQ(s.freezemode, "wholegame");
    game.Queue({{.command = "unfreezgame"}});
    game.Step();
    EXPECT_FALSE(s.frozen);
}

TEST(GameCommands, LanguageHeldSubjectAndGameInProgress) {
    ScriptGame game(WholeGame());
    EngineState& s = game.state;
    s.holdingsubj = "bell";
    // The cursor is emptied first so the test can see delholdingsubj put back the game's default
    // cursor, "arrow".
    s.curcursor = "";
    game.Queue({{.command = "setlanguage", .num1 = 2},
                {.command = "delholdingsubj"},
                {.command = "clearinprogress"}});
    game.Step();
    EXPECT_EQ(s.langindex, 2);
    EXPECT_EQ(s.room().objects[1].curhint, "Glocke");
    EXPECT_EQ(s.holdingsubj, "");
    EXPECT_EQ(s.curcursor, "arrow");
    // After clearinprogress, -1 is expected: no game room is remembered to return to.
    EXPECT_EQ(s.lastgameroom, -1);
}

TEST(GameCommands, CalleventRaisesTheOwnersStoredEvent) {
    ScriptGame game(WholeGame());
    EngineState& s = game.state;
    // Both are queued with "bell" as owner, so callevent 1 raises the bell's own slot 1.
    game.Queue({{.command = "callevent", .num1 = 1}, {.command = "callevent", .num1 = 1}}, "bell");
    game.Step();
    EXPECT_EQ(s.hero.hp, 120);  // both copies ran in later slots of the same pass

    // An empty event slot queues nothing, even into a full queue.
    for (int i = 0; i < kEventSlots - 1; ++i) game.Queue({{.command = "sleep", .num1 = 1000}});
    game.Queue({{.command = "callevent", .num1 = 5}, {.command = "callevent", .num1 = 12}}, "bell");
    game.Step();
    EXPECT_TRUE(s.messages.empty());
}

TEST(GameCommands, PlaysndFromTheOwnersFolder) {
    ScriptGame game(WholeGame());
    EngineState& s = game.state;
    // "<self>" names the owner, so the sound is looked up in the bell's folder wave set.
    game.Queue({{.command = "playsnd", .str1 = "<self>", .str2 = "ding"}}, "bell");
    game.Step();
    ASSERT_EQ(s.playedsounds.size(), 1u);
    EXPECT_EQ(s.playedsounds[0].set, "objects\\bell\\waves.dxw");
    EXPECT_EQ(s.playedsounds[0].name, "ding");
}

TEST(GameCommands, NewgameRebuildsTheRoomsAndExitgameStopsTheScripts) {
    ScriptGame game(WholeGame());
    EngineState& s = game.state;
    // changexy moves the bell away and sethp sets 50. newgame is then expected to put the bell
    // back at 300 from the room records while hp stays 50.
    game.Queue({{.command = "changexy", .str1 = "bell", .str2 = "hall", .num1 = 1, .num2 = 1},
                {.command = "sethp", .num1 = 50},
                {.command = "newgame"}});
    game.Step();
    EXPECT_EQ(s.room().objects[1].x, 300);
    EXPECT_EQ(s.hero.hp, 50);  // newgame keeps the counters

    // exitgame is expected to stop the sethp after it in the same entry and the separately queued
    // one, so hp stays 50.
    game.Queue({{.command = "exitgame"}, {.command = "sethp", .num1 = 1}});
    game.Queue({{.command = "sethp", .num1 = 2}});
    game.Step();
    EXPECT_TRUE(s.exitrequested);
    EXPECT_EQ(s.hero.hp, 50);
}

}  // namespace
}  // namespace ondrel::engine
