// A language switch in a headless run: what it translates at once and what waits for the next
// room.

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "player_run.h"

namespace ondrel::engine {
namespace {

// OnKey builds an "onkey" event with the key code in num1 and a single action at position 0 that
// runs command with num1 and str1. Both numbers are narrowed to int16_t, so they must fit that
// range.
teventrec OnKey(int key, const std::string& command, int num1 = 0, const std::string& str1 = "") {
    teventrec ev;
    ev.event = "onkey";
    ev.num1 = static_cast<int16_t>(key);
    ev.actions.Edit(0).command = command;
    ev.actions.Edit(0).num1 = static_cast<int16_t>(num1);
    ev.actions.Edit(0).str1 = str1;
    return ev;
}

class LanguageSwitch : public test::PlayerRun {};

// The switched.json dump is taken after space but before enter. At that point the sign's hint, the
// zone caption and the cell name already show the lang1 text, while the room caption still reads
// "Hall". Only entering the cellar gives the translated caption "Keller".
TEST_F(LanguageSwitch, HintsZonesAndCellsAtOnceTheRoomCaptionOnTheNextEntry) {
    test::GameBuilder g;
    g.prefs.mainchar = "hero";
    tobjrec& hero = g.AddObject("hero", "character");
    // Space runs setlanguage 1, which selects the lang1 column of the lines pushed below. Enter
    // then changes to the cellar.
    hero.events.Edit(0) = OnKey(kKeySpace, "setlanguage", 1);
    hero.events.Edit(1) = OnKey(kKeyEnter, "changeroom", 0, "cellar");
    g.AddObject("sign").hint = "Sign";
    g.AddObject("key", "subject").hint = "Key";
    troomrec& hall = g.AddRoom("hall");
    hall.caption = "Hall";
    test::GameBuilder::Place(hall, "hero", 300, 200);
    test::GameBuilder::Place(hall, "sign", 100, 100);
    hall.zones[0] = tzonerec{0, 0, 10, 10, true, false, 0, 0, "", "Door", "", "", ""};
    g.AddRoom("cellar").caption = "Cellar";
    g.inv.shells[0] = tshellrec{0, 400, 40, 440, true, "key"};
    // Each line pairs a default text with its lang1 text. Every caption the test checks has a line
    // here.
    for (const char* line : {"text=\"Sign\" lang1=\"Schild\"", "text=\"Key\" lang1=\"Schluessel\"",
                             "text=\"Door\" lang1=\"Tuer\"", "text=\"Hall\" lang1=\"Halle\"",
                             "text=\"Cellar\" lang1=\"Keller\""})
        g.languages.push_back(line);

    const auto dump = Play(g, "2 key space\n3 dump switched.json\n4 key enter\n", 6);
    const auto switched = Dump("switched.json");
    EXPECT_EQ(switched["langindex"], 1);
    // Instance 0 is the hero and instance 1 is the sign, in the order they were placed.
    EXPECT_EQ(switched["rooms"][0]["objects"][1]["curhint"], "Schild");
    EXPECT_EQ(switched["rooms"][0]["zones"][0]["showncaption"], "Tuer");
    // Cell 0 comes from shell 0, which holds "key", so its name follows the translation of the
    // key's hint.
    EXPECT_EQ(switched["cells"][0]["name"], "Schluessel");
    EXPECT_EQ(switched["roomcaption"], "Hall");
    EXPECT_EQ(dump["curroom"], "cellar");
    EXPECT_EQ(dump["roomcaption"], "Keller");
}

}  // namespace
}  // namespace ondrel::engine
