// Commands that speak: hints with their time and translation, and dialogs that hold their script
// until an option is chosen.

#include <gtest/gtest.h>

#include "script_game.h"

namespace ondrel::engine {
namespace {

using test::GameBuilder;
using test::ScriptGame;

GameBuilder TalkGame() {
    GameBuilder g;
    g.prefs.mainchar = "hero";
    g.prefs.defcursor = "arrow";
    g.cursors.push_back({"arrow", 0, 0, 0, 0});
    g.AddObject("hero", "character");
    g.AddObject("owl");
    g.AddSprite("owl", "face.dxg", 12, 10, 0xFF996633u);
    troomrec& hall = g.AddRoom("hall");
    GameBuilder::Place(hall, "hero", 100, 300);
    GameBuilder::Place(hall, "owl", 300, 100);
    g.languages.push_back("text=\"Question\" lang1=\"Frage\"");
    g.languages.push_back("text=\"Yes\" lang1=\"Ja\"");
    g.languages.push_back("text=\"Hoot\" lang1=\"Huhu\"");
    return g;
}

TEST(DialogCommands, StartdialogHoldsItsScriptUntilAnOptionIsChosen) {
    ScriptGame game(TalkGame());
    EngineState& s = game.state;
    s.langindex = 1;
    s.curcursor = "hand";
    const int slot = game.Queue({{.command = "sethp", .num1 = 90},
                                 {.command = "startdialog",
                                  .str1 = "<self>",
                                  .str2 = "face.dxg",
                                  .str3 = "Question",
                                  .text = "Yes#No##dropped",
                                  .num1 = 1,
                                  .num2 = 1},
                                 {.command = "ifdlgresult", .num1 = 1},
                                 {.command = "sethp", .num1 = 1}},
                                "owl");
    game.Step();
    EXPECT_EQ(s.dialoglines, (Lines{"Frage", "Ja", "No", ""}));
    EXPECT_TRUE(s.dialogshown);
    EXPECT_EQ(s.dlgslot, slot);
    EXPECT_EQ(s.dlgposition, 1);
    EXPECT_EQ(s.dlgnoecho, 1);
    EXPECT_EQ(s.curcursor, "arrow");
    ASSERT_EQ(s.headimagelist.size(), 1u);
    EXPECT_EQ(s.headimagelist[0].width, 12);
    EXPECT_EQ(game.Remaining(slot),
              (std::vector<std::string>{"waitfordlg", "ifdlgresult", "sethp"}));
    game.Step(3);
    EXPECT_EQ(s.hero.hp, 90);

    s.dialogshown = false;  // as a click on option 1 leaves it
    s.dlgresult = 1;
    game.Step();
    EXPECT_EQ(s.hero.hp, 1);
    EXPECT_TRUE(s.eventqueue[slot].event.empty());
}

TEST(DialogCommands, ShowhintTranslatesAndTimesByCharacters) {
    ScriptGame game(TalkGame());
    EngineState& s = game.state;
    s.langindex = 1;
    game.Queue({{.command = "showhint", .str1 = "<self>", .str2 = "false", .text = "Hoot"},
                {.command = "sethp", .num1 = 2}},
               "owl");
    game.Step();
    const tobjrec& owl = s.room().objects[1];
    EXPECT_EQ(owl.curhint, "Huhu");
    EXPECT_EQ(owl.hinttime, 4 * 60 + 1000);
    EXPECT_EQ(s.hero.hp, 2);  // without waiting the script goes on

    // A chosen option arrives translated: it is not looked up again, and only once.
    s.dlgecho = true;
    game.Queue({{.command = "showhint", .str1 = "owl", .text = "Hoot"}});
    game.Step();
    EXPECT_EQ(owl.curhint, "Hoot");
    EXPECT_FALSE(s.dlgecho);
    // Characters by the text rule: UTF-8 characters of UTF-8 text, one per byte of other text
    // (whose bytes 80..BF must count too, though they look like UTF-8 continuations).
    const struct {
        const char* text;
        int characters;
    } cases[] = {{"Grüße", 5},
                 {"Gr\xfc\xdf"
                  "e",
                  5},
                 {"\xab\xbbHi\xbb", 5},
                 {"\xe2\x82", 2}};
    for (const auto& c : cases) {
        game.Queue({{.command = "showhint", .str1 = "owl", .text = c.text}});
        game.Step();
        EXPECT_EQ(owl.hinttime, c.characters * 60 + 1000) << c.text;
    }
}

TEST(DialogCommands, LongTranslatedHintShowsAndEndsItsWaitByItself) {
    GameBuilder g = TalkGame();
    const std::string speech(600, 'u');
    g.languages.push_back("text=\"Speech\" lang1=\"" + speech + "\"");
    ScriptGame game(g);
    EngineState& s = game.state;
    s.langindex = 1;
    game.Queue({{.command = "showhint", .str1 = "owl", .str2 = "true", .text = "Speech"},
                {.command = "sethp", .num1 = 2}});
    game.Step();
    const tobjrec& owl = s.room().objects[1];
    EXPECT_EQ(owl.curhint, speech);
    EXPECT_GT(owl.hinttime, 30000);
    game.Step(1000);
    EXPECT_GT(owl.hinttime, 0);  // still shown
    EXPECT_EQ(s.hero.hp, 100);
    game.Step(400);
    EXPECT_EQ(s.hero.hp, 2);  // its time ran out without a click
}

TEST(DialogCommands, HintForNobodyDoesNotWait) {
    ScriptGame game(TalkGame());
    EngineState& s = game.state;
    game.Queue({{.command = "showhint", .str1 = "ghost", .str2 = "true", .text = "Boo"},
                {.command = "sethp", .num1 = 4}});
    game.Step();
    EXPECT_EQ(s.hero.hp, 4);
}

}  // namespace
}  // namespace ondrel::engine
