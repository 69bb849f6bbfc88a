// The dialog opened by a script, closed by its mark or by an option, in headless runs whose
// second pass clicks where the first one dumped the dialog's targets.

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "player_run.h"

namespace ondrel::engine {
namespace {

using test::GameBuilder;

tactionrec Action(const std::string& command, int num1 = 0, int num2 = 0) {
    tactionrec act;
    act.command = command;
    act.num1 = static_cast<int16_t>(num1);
    act.num2 = static_cast<int16_t>(num2);
    return act;
}

// Space asks the hero "Which way?" with the options "Left" and "Right" and a 30 x 40 head; the
// answer sets the hit points to 10 (left) or 20 (right).
GameBuilder DialogGame(int noecho) {
    GameBuilder g;
    g.prefs.mainchar = "hero";
    g.AddObject("hero", "character");
    g.AddSprite("hero", "head.dxg", 30, 40, 0xFFFFCC99u);
    GameBuilder::Place(g.AddRoom("hall"), "hero", 300, 200);
    teventrec& ask = g.objects[0].events.Edit(0);
    ask.event = "onkey";
    ask.num1 = kKeySpace;
    tactionrec& start = ask.actions.Edit(0) = Action("startdialog", 0, noecho);
    start.str1 = "hero";
    start.str2 = "head.dxg";
    start.str3 = "Which way?";
    start.text = "Left#Right#";
    ask.actions.Edit(1) = Action("ifdlgresult", 0);
    ask.actions.Edit(2) = Action("sethp", 10);
    ask.actions.Edit(3) = Action("ifdlgresult", 1);
    ask.actions.Edit(4) = Action("sethp", 20);
    return g;
}

class DialogClick : public test::PlayerRun {
  protected:
    // Opens the dialog and returns the dump of the frame that first drew it.
    nlohmann::json Opened(const GameBuilder& g) {
        Play(g, "1 key space\n2 dump open.json\n", 2);
        return Dump("open.json");
    }
    // Clicks the middle of `corners` ([l, t, r, b]) after the dialog opened.
    nlohmann::json ClickAt(const GameBuilder& g, const nlohmann::json& corners) {
        const int x = (corners[0].get<int>() + corners[2].get<int>()) / 2;
        const int y = (corners[1].get<int>() + corners[3].get<int>()) / 2;
        const std::string at = std::to_string(x) + " " + std::to_string(y);
        return Play(g, "1 key space\n3 move " + at + "\n4 click " + at + "\n4 dump clicked.json\n",
                    6);
    }
};

TEST_F(DialogClick, TheOpenDialogShowsItsLinesAndWhereToClick) {
    const auto open = Opened(DialogGame(0));
    EXPECT_TRUE(open["dialogshown"]);
    EXPECT_EQ(open["dialog"], (std::vector<std::string>{"Which way?", "Left", "Right"}));
    const auto& boxes = open["dialogboxes"];
    ASSERT_EQ(boxes["options"].size(), 2u);
    // Bottom left: 15 from the left; the options under the 40-pixel head, one line apart.
    EXPECT_EQ(boxes["box"][0], 15);
    const int line = boxes["options"][1][1].get<int>() - boxes["options"][0][1].get<int>();
    EXPECT_GT(line, 0);
    EXPECT_EQ(boxes["box"][1], 460 - (2 * line + 40 + 25) + 5);
}

TEST_F(DialogClick, TheCloseMarkLeavesNoAnswer) {
    const GameBuilder g = DialogGame(0);
    const auto dump = ClickAt(g, Opened(g)["dialogboxes"]["close"]);
    EXPECT_FALSE(dump["dialogshown"]);
    EXPECT_EQ(dump["dlgresult"], -1);
    EXPECT_EQ(dump["hero"]["hp"], 100);
}

TEST_F(DialogClick, AnOptionAnswersAndIsSpokenUnlessTheDialogSaysNot) {
    for (int noecho : {0, 1}) {
        SCOPED_TRACE(noecho ? "not spoken" : "spoken");
        const GameBuilder g = DialogGame(noecho);
        const auto dump = ClickAt(g, Opened(g)["dialogboxes"]["options"][1]);
        const auto clicked = Dump("clicked.json");
        EXPECT_FALSE(clicked["dialogshown"]);
        EXPECT_EQ(clicked["dlgresult"], 1);
        const auto& hero = dump["rooms"][0]["objects"][0];
        if (noecho == 0) {
            // The hero says "Right" and the script waits for the hint before answering.
            EXPECT_EQ(hero["curhint"], "Right");
            EXPECT_EQ(dump["hero"]["hp"], 100);
        } else {
            EXPECT_EQ(hero["curhint"], "");
            EXPECT_EQ(dump["hero"]["hp"], 20);
        }
    }
}

}  // namespace
}  // namespace ondrel::engine
