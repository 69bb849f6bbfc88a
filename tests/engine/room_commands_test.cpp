// Commands that change rooms: entering by a path, backgrounds, music, the way back into the game,
// and fades.

#include <gtest/gtest.h>

#include "script_game.h"

namespace ondrel::engine {
namespace {

using test::GameBuilder;
using test::ScriptGame;

// "hall" and "garden" are game rooms, "menu" is not. The garden's path "gate" runs from
// (20, 30) to (60, 70) ending facing up.
GameBuilder RoomGame() {
    GameBuilder g;
    g.prefs.mainchar = "hero";
    g.AddObject("hero", "character");
    g.AddObject("key", "subject");
    GameBuilder::Place(g.AddRoom("hall"), "hero", 100, 300);
    troomrec& garden = g.AddRoom("garden");
    garden.paths[3] = {"gate", "<up>", 20, 30, 60, 70};
    garden.background = "day.dxg";
    g.AddPictures("rooms\\garden\\night.dxg", test::OnePicture(30, 20, 0xFF000080u));
    g.AddRoom("menu", false);
    return g;
}

TEST(RoomCommands, ChangeroomPlacesTheHeroOnThePathAndWalksItWithoutHolding) {
    ScriptGame game(RoomGame());
    EngineState& s = game.state;
    s.hero.walking = true;
    const int slot = game.Queue({{.command = "changeroom", .str1 = "garden", .str2 = "gate"},
                                 {.command = "sethp", .num1 = 5}});
    game.Step();
    EXPECT_EQ(s.room().name, "garden");
    EXPECT_EQ(s.hero.hp, 5);
    EXPECT_TRUE(s.eventqueue[slot].event.empty());
    const tobjrec& hero = s.room().objects[0];
    EXPECT_EQ(hero.x, 20);
    EXPECT_EQ(hero.y, 30);
    // The "onpath" event landed in a later slot and started the walk in the same pass.
    EXPECT_TRUE(s.hero.walking);
    EXPECT_EQ(s.hero.walkdir, "<up>");
}

TEST(RoomCommands, ChangeroomQueuesTheOnpathWalk) {
    ScriptGame game(RoomGame());
    EngineState& s = game.state;
    // Slot 1 is free and lies before the running slot 2, so the raised walk waits there.
    s.eventqueue[0].event = "custom2";
    s.eventqueue[0].actions.Edit(0) = {.command = "dance"};
    s.eventqueue[2].event = "custom3";
    s.eventqueue[2].actions.Edit(0) = {.command = "changeroom", .str1 = "garden", .str2 = "gate"};
    game.Step();
    ASSERT_EQ(s.eventqueue[1].event, "onpath");
    EXPECT_EQ(s.eventqueue[1].actions[0], (tactionrec{.command = "walkto",
                                                      .str1 = "hero",
                                                      .str3 = "room",
                                                      .str4 = "<up>",
                                                      .num1 = 60,
                                                      .num2 = 70,
                                                      .num3 = 0}));
    EXPECT_FALSE(s.hero.walking);  // changeroom stopped the walk; onpath has not run yet
}

TEST(RoomCommands, ChangeroomWithoutAMatchingOrNamedPathPlacesNobody) {
    for (const char* path : {"", "door"}) {
        ScriptGame game(RoomGame());
        EngineState& s = game.state;
        game.Queue({{.command = "changeroom", .str1 = "garden", .str2 = path}});
        game.Step();
        EXPECT_EQ(s.room().name, "garden") << path;
        EXPECT_EQ(s.room().objects[0].x, 0) << path;  // the garden's hero was never placed
        for (const teventrec& ev : s.eventqueue) EXPECT_NE(ev.event, "onpath") << path;
    }
}

TEST(RoomCommands, MenuRoomPutsTheHeldSubjectAsideAndBacktogameReturnsIt) {
    ScriptGame game(RoomGame());
    EngineState& s = game.state;
    s.holdingsubj = "key";
    game.Queue({{.command = "changeroom", .str1 = "menu"}});
    game.Step();
    EXPECT_EQ(s.room().name, "menu");
    EXPECT_EQ(s.savedsubj, "key");
    EXPECT_EQ(s.holdingsubj, "");
    EXPECT_EQ(s.lastgameroom, 0);

    game.Queue({{.command = "backtogame"}});
    game.Step();
    EXPECT_EQ(s.room().name, "hall");
    EXPECT_EQ(s.holdingsubj, "key");
    EXPECT_EQ(s.curcursorrec, kHeldSubjectCursor);
    EXPECT_TRUE(s.messages.empty());
}

TEST(RoomCommands, SubjectHandedBackAndUsedUpStaysGoneAfterSaveAndLoad) {
    ScriptGame game(RoomGame());
    EngineState& s = game.state;
    s.holdingsubj = "key";
    game.Queue({{.command = "changeroom", .str1 = "menu"},
                {.command = "backtogame"},
                {.command = "delholdingsubj"},
                {.command = "savegame", .num1 = 1},
                {.command = "loadgame", .num1 = 1}});
    game.Step();
    EXPECT_TRUE(s.messages.empty());
    EXPECT_EQ(s.room().name, "hall");
    EXPECT_EQ(s.holdingsubj, "");
}

TEST(RoomCommands, BacktogameWithoutAGameShowsAMessageOnly) {
    ScriptGame game(RoomGame());
    EngineState& s = game.state;
    game.Queue({{.command = "changeroom", .str1 = "menu"}, {.command = "clearinprogress"}});
    game.Step();
    s.savedsubj = "key";
    game.Queue({{.command = "backtogame"}});
    game.Step();
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_EQ(s.messages[0].caption, "Message");
    EXPECT_EQ(s.messages[0].text, "No game in progress");
    EXPECT_EQ(s.room().name, "menu");
    EXPECT_EQ(s.holdingsubj, "");
}

TEST(RoomCommands, BackgroundAndMusicOfAnyRoomThePicturesAndMusicOfTheCurrentOne) {
    GameBuilder g = RoomGame();
    g.prefs.music = true;
    ScriptGame game(g);
    EngineState& s = game.state;
    game.Queue({{.command = "changebg", .str1 = "hall", .str2 = "night.dxg"},
                {.command = "changemusic", .str1 = "garden", .str2 = "rain"}});
    game.Step();
    EXPECT_EQ(game.loaded.Room("hall").background, "night.dxg");
    EXPECT_TRUE(s.background.empty());  // the hall has no such picture set
    EXPECT_EQ(game.loaded.Room("garden").music, "rain");
    EXPECT_TRUE(s.reported.empty());  // the garden's music is chosen when it is entered

    game.Queue({{.command = "changeroom", .str1 = "garden"},
                {.command = "changebg", .str1 = "<actual>", .str2 = "night.dxg"},
                {.command = "changemusic", .str1 = "<actual>", .str2 = "wind"}});
    game.Step();
    ASSERT_EQ(s.background.size(), 1u);
    EXPECT_EQ(s.background[0].width, 30);
    // Entering chose "rain", the change chose "wind" at once; neither has a music entry.
    EXPECT_EQ(s.reported, (std::set<std::string>{"room \"garden\": no music entry \"rain\"",
                                                 "room \"garden\": no music entry \"wind\""}));
}

TEST(RoomCommands, FadesDarkenAndRestore) {
    ScriptGame game(RoomGame());
    EngineState& s = game.state;
    game.Queue({{.command = "fadeout"}});
    game.Step();
    EXPECT_TRUE(s.fadedout);
    game.Queue({{.command = "fadein"}});
    game.Step();
    EXPECT_FALSE(s.fadedout);
    EXPECT_EQ(game.loaded.platform.written.size(), 18u);
}

}  // namespace
}  // namespace ondrel::engine
