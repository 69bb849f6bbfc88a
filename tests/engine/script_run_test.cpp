// Whole games played headless: a door walked through, a walk replaced before arrival, and a game
// saved, changed and loaded back.

#include <gtest/gtest.h>

#include "player_run.h"

namespace ondrel::engine {
namespace {

using test::GameBuilder;

// A hero at (100, 300) in "hall" on open ground; door zone 0 over (400, 100)..(450, 200) leads
// to the path "stairs" of "cellar", which runs from (20, 20) to (60, 20).
GameBuilder DoorGame() {
    GameBuilder g;
    g.prefs.mainchar = "hero";
    g.AddObject("hero", "character");
    // 240 rows of 320 '.' cells make a mask with no blocked ground.
    const std::vector<std::string> open(240, std::string(320, '.'));
    for (const char* name : {"hall", "cellar"}) {
        troomrec& room = g.AddRoom(name);
        room.walkmask = "mask.dxg";
        // The picture path is built with backslashes, as the game's file names use them.
        g.AddPictures(std::string("rooms\\") + name + "\\mask.dxg", test::MaskPictures(open));
    }
    GameBuilder::Place(g.rooms[0], "hero", 100, 300);
    // Edges 400, 100, 450, 200 and two flags come first. Then (420, 210), the point the hero walks
    // to before the change. Then the caption "Door" and the target room and path.
    g.rooms[0].zones[0] = {400, 100, 450,    200, true,     true,    420,
                           210, "",  "Door", "",  "cellar", "stairs"};
    // The path sits in slot 2, not 0, so entering by "stairs" finds it by name.
    g.rooms[1].paths[2] = {"stairs", "<down>", 20, 20, 60, 20};
    return g;
}

class ScriptRun : public test::PlayerRun {};

TEST_F(ScriptRun, DoorWalksThereFadesAndEntersByThePath) {
    // Each line gives a frame number and an input. (420, 150) lies inside the door zone. The run
    // lasts 300 frames.
    const auto dump = Play(DoorGame(), "2 move 420 150\n3 click 420 150\n", 300);
    EXPECT_EQ(dump["curroom"], "cellar");
    EXPECT_EQ(dump["lastgameroom"], "cellar");
    EXPECT_EQ(dump["fadedout"], false);
    // An empty queue means no door script is left pending after the change.
    EXPECT_EQ(dump["eventqueue"], nlohmann::json::array());
    const auto& hero = dump["rooms"][1]["objects"][0];
    EXPECT_EQ(hero["x"], 60);  // walked the path to its end
    EXPECT_EQ(hero["y"], 20);
    EXPECT_EQ(dump["rooms"][0]["objects"][0]["x"], 420);  // arrived at the door first
    EXPECT_EQ(dump["rooms"][0]["objects"][0]["y"], 210);
}

TEST_F(ScriptRun, ClickElsewhereBeforeArrivingSkipsTheRoomChange) {
    // The second click at frame 9 comes before the hero reaches (420, 210). It replaces the walk,
    // so the hero ends at (100, 200) and the room never changes.
    const auto dump = Play(DoorGame(),
                           "2 move 420 150\n3 click 420 150\n"
                           "8 move 100 200\n9 click 100 200\n",
                           300);
    EXPECT_EQ(dump["curroom"], "hall");
    EXPECT_EQ(dump["eventqueue"], nlohmann::json::array());
    EXPECT_EQ(dump["rooms"][0]["objects"][0]["x"], 100);
    EXPECT_EQ(dump["rooms"][0]["objects"][0]["y"], 200);
}

teventrec KeyEvent(int key, std::vector<tactionrec> actions) {
    teventrec ev;
    ev.event = "onkey";
    // num1 holds the key. Here 0, 1 and 2 pair with Space, Enter and Escape.
    ev.num1 = static_cast<int16_t>(key);
    for (std::size_t p = 0; p < actions.size(); ++p) ev.actions.Edit(p) = actions[p];
    return ev;
}

// Space changes a few things and saves into slot 5; Enter changes everything it can and goes to
// the attic; Escape in the attic loads slot 5.
GameBuilder SaveLoadGame() {
    GameBuilder g;
    g.prefs.mainchar = "hero";
    g.AddObject("hero", "character");
    tobjrec& lamp = g.AddObject("lamp", "subject");
    lamp.hint = "Lamp";
    tobjrec& clock = g.AddObject("clock");
    // The save is the last action, so slot 5 holds every change made before it. These include var
    // 2 = 100, a text variable, the lamp moved and added to the attic, hp 80 and language 1.
    clock.events.Edit(0) = KeyEvent(
        0,
        {{.command = "changevar", .str1 = "<self>", .str2 = "<actual>", .text = "100", .num1 = 2},
         {.command = "changevar", .str1 = "<self>", .str2 = "<actual>", .text = "ten", .num1 = 7},
         {.command = "changexy", .str1 = "lamp", .str2 = "hall", .num1 = 30, .num2 = 40},
         {.command = "addobj", .str1 = "lamp", .str2 = "attic", .str4 = "room", .num1 = 1},
         {.command = "sethp", .num1 = 80},
         {.command = "setlanguage", .num1 = 1},
         {.command = "savelastgs", .num1 = 32, .num2 = 24},
         {.command = "savegame", .num1 = 5}});
    // Sets other values for the same things, so that a faulty load would show up as a difference.
    // Ending in changeroom makes the attic current.
    clock.events.Edit(1) = KeyEvent(
        1, {{.command = "changevar", .str1 = "<self>", .str2 = "<actual>", .text = "1", .num1 = 2},
            {.command = "deleteobj", .str1 = "lamp", .str2 = "hall"},
            {.command = "changeobj", .str1 = "lamp", .str2 = "attic", .str3 = "clock"},
            {.command = "changebg", .str1 = "hall", .str2 = "night.dxg"},
            {.command = "sethp", .num1 = 3},
            {.command = "setlanguage", .num1 = 0},
            {.command = "changeroom", .str1 = "attic"}});
    tobjrec& lever = g.AddObject("lever");
    // The lever is only in the attic, so Escape loads the slot only after Enter has moved the game
    // there.
    lever.events.Edit(0) = KeyEvent(2, {{.command = "loadgame", .num1 = 5}});
    troomrec& hall = g.AddRoom("hall");
    GameBuilder::Place(hall, "hero", 100, 300);
    GameBuilder::Place(hall, "lamp", 200, 200);
    GameBuilder::Place(hall, "clock", 300, 100);
    GameBuilder::Place(g.AddRoom("attic"), "lever", 50, 50);
    // Inventory cell 2 holds the lamp. Its name comes from the language line, which gives "Lampe"
    // in language 1.
    g.inv.shells[2] = {0, 400, 40, 440, true, "lamp"};
    g.languages.push_back("text=\"Lamp\" lang1=\"Lampe\"");
    return g;
}

TEST_F(ScriptRun, SavedGameLoadsBackToTheSameState) {
    const auto end = Play(SaveLoadGame(),
                          "5 key space\n6 dump saved.json\n"
                          "10 key enter\n11 dump changed.json\n"
                          "20 key escape\n21 dump loaded.json\n",
                          21);
    nlohmann::json saved = Dump("saved.json");
    nlohmann::json changed = Dump("changed.json");
    nlohmann::json loaded = Dump("loaded.json");
    EXPECT_EQ(saved["hero"]["hp"], 80);
    // objects[2] is the clock, the third instance placed in the hall, and its numvars[2] is the
    // 100 stored before saving.
    EXPECT_EQ(saved["rooms"][0]["objects"][2]["numvars"][2], 100);
    EXPECT_EQ(changed["curroom"], "attic");
    EXPECT_NE(changed["rooms"], saved["rooms"]);
    EXPECT_TRUE(std::filesystem::exists(Path("saves/slot5.sav")));
    // Cell names are looked up again in the language the slot restores.
    EXPECT_EQ(saved["cells"][0]["name"], "Lampe");
    EXPECT_EQ(changed["cells"][0]["name"], "Lamp");
    EXPECT_EQ(loaded["cells"][0]["name"], "Lampe");
    // The frame count differs between the two dumps, so it is removed before the whole states are
    // compared.
    for (nlohmann::json* dump : {&saved, &loaded}) dump->erase("frame");
    EXPECT_EQ(loaded, saved) << nlohmann::json::diff(saved, loaded).dump(1);
    // After loading, the game is back in the hall, where it was when slot 5 was saved.
    EXPECT_EQ(end["curroom"], "hall");
}

}  // namespace
}  // namespace ondrel::engine
