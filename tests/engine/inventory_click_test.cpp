// Subjects taken from, put into, swapped with and combined in the inventory cells, and put back
// by a right click, in headless runs.

#include <gtest/gtest.h>

#include "player_run.h"

namespace ondrel::engine {
namespace {

using test::GameBuilder;

std::vector<std::string> SoundNames(const nlohmann::json& dump) {
    std::vector<std::string> names;
    for (const auto& sound : dump["sounds"]) names.push_back(sound["name"]);
    return names;
}

std::string CellSubject(const nlohmann::json& dump, int slot) {
    for (const auto& cell : dump["cells"])
        if (cell["slot"] == slot) return cell["objname"];
    return "(unused)";
}

teventrec Transmute(const std::string& with, const std::string& into) {
    teventrec ev;
    ev.event = "transmute";
    ev.str1 = with;
    ev.str2 = into;
    return ev;
}

// A menu-less game room with a panel along the bottom and subjects whose inventory pictures are
// 16 x 16: the key (inventory hotspot 5, 6), the rope, the hook and the ladder. Cells:
// 0 too small (10 x 10), 1 the rope, 2 not in use, 3 empty, 4 the key.
GameBuilder CellsGame() {
    GameBuilder g;
    g.prefs.mainchar = "hero";
    g.AddObject("hero", "character");
    for (const char* name : {"key", "rope", "hook", "ladder"}) {
        tobjrec& subject = g.AddObject(name, "subject");
        subject.invsprite = "inv.dxg";
        subject.hint = std::string("The ") + name;
        g.AddSprite(name, "inv.dxg", 16, 16, 0xFFFFFF00u);
    }
    g.objects[1].invhotspotx = 5;
    g.objects[1].invhotspoty = 6;
    GameBuilder::Place(g.AddRoom("hall"), "hero", 300, 200);
    g.inv.invy = 400;
    g.AddPictures("inv.dxg", test::OnePicture(640, 80, 0xFF808080u));
    g.inv.shells[0] = tshellrec{0, 400, 10, 410, true, ""};
    g.inv.shells[1] = tshellrec{50, 400, 90, 440, true, "rope"};
    g.inv.shells[2] = tshellrec{100, 400, 140, 440, false, ""};
    g.inv.shells[3] = tshellrec{150, 400, 190, 440, true, ""};
    g.inv.shells[4] = tshellrec{200, 400, 240, 440, true, "key"};
    WaveSet sounds;
    for (const char* name : {"take", "put", "combine"})
        sounds.items.push_back({name, test::SilentWave()});
    g.AddWaves("sounds.dxw", sounds);
    return g;
}

class InventoryClick : public test::PlayerRun {};

TEST_F(InventoryClick, TakeSwapAndPutBack) {
    const auto dump = Play(CellsGame(),
                           "2 click 220 420\n2 dump taken.json\n"   // the key from cell 4
                           "4 click 70 420\n4 dump swapped.json\n"  // swapped for the rope
                           "6 click 170 420\n",                     // the rope into cell 3
                           6);
    const auto taken = Dump("taken.json");
    EXPECT_EQ(taken["holdingsubj"], "key");
    EXPECT_EQ(CellSubject(taken, 4), "");
    EXPECT_EQ(taken["cursor"]["record"], 29);
    EXPECT_EQ(taken["cursor"]["hotspot"], nlohmann::json::array({5, 6}));
    EXPECT_EQ(taken["cursor"]["pictures"], nlohmann::json::parse("[[16, 16]]"));

    const auto swapped = Dump("swapped.json");
    EXPECT_EQ(swapped["holdingsubj"], "rope");
    EXPECT_EQ(CellSubject(swapped, 1), "key");
    EXPECT_EQ(swapped["cells"][1]["name"], "The key");

    EXPECT_EQ(dump["holdingsubj"], "");
    EXPECT_EQ(CellSubject(dump, 3), "rope");
    EXPECT_EQ(SoundNames(dump), (std::vector<std::string>{"take", "take", "put"}));
    EXPECT_EQ(dump["sounds"][0]["set"], "sounds.dxw");
    EXPECT_TRUE(last.errors.empty()) << last.errors;
}

TEST_F(InventoryClick, TransmuteSearchesTheSubjectTakenFromTheCellFirst) {
    struct Case {
        const char* name;
        bool keyknows, ropeknows;  // which records hold a transmute for the other subject
        const char* result;        // in cell 1 after the key is put on the rope
    };
    for (const Case& c : {Case{"both records", true, true, "ladder"},
                          Case{"only the held subject's record", true, false, "hook"},
                          Case{"only the cell's record", false, true, "ladder"}}) {
        SCOPED_TRACE(c.name);
        GameBuilder g = CellsGame();
        g.objects[1].events.Edit(2) = Transmute(c.keyknows ? "rope" : "nail", "hook");
        g.objects[2].events.Edit(7) = Transmute(c.ropeknows ? "key" : "nail", "ladder");
        const auto dump = Play(g, "2 click 220 420\n4 click 70 420\n", 4);
        EXPECT_EQ(dump["holdingsubj"], "");
        EXPECT_EQ(CellSubject(dump, 1), c.result);
        EXPECT_EQ(SoundNames(dump), (std::vector<std::string>{"take", "combine"}));
    }
}

TEST_F(InventoryClick, RightClickPutsTheSubjectIntoTheFirstFreeCellThatFitsIt) {
    const auto dump = Play(CellsGame(), "2 click 220 420\n4 rclick 300 100\n", 4);
    EXPECT_EQ(dump["holdingsubj"], "");
    EXPECT_EQ(CellSubject(dump, 0), "");  // too small for the key's picture
    EXPECT_EQ(CellSubject(dump, 3), "key");
    EXPECT_EQ(SoundNames(dump), (std::vector<std::string>{"take", "put"}));
}

TEST_F(InventoryClick, MissingGameSoundsAreReportedOnceAndPlayGoesOn) {
    GameBuilder g = CellsGame();
    g.waves.clear();
    const auto dump = Play(g, "2 click 220 420\n4 click 240 420\n6 click 220 420\n", 6);
    EXPECT_EQ(dump["holdingsubj"], "key");
    EXPECT_TRUE(dump["sounds"].empty());
    const std::string line = "sounds.dxw: no sound at position 0";
    const auto first = last.errors.find(line);
    EXPECT_NE(first, std::string::npos) << last.errors;
    EXPECT_EQ(last.errors.find(line, first + 1), std::string::npos) << last.errors;
}

}  // namespace
}  // namespace ondrel::engine
