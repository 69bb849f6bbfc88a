// "expect" lines checked against the game's state, and how a headless run reports them.

#include <gtest/gtest.h>

#include <fstream>

#include "engine_process.h"
#include "game_builder.h"
#include "runs/headless/expectations.h"
#include "test_support.h"

namespace ondrel::engine {
namespace {

// A bare instance with only its name and position set, for filling rooms by hand.
tobjrec Instance(const std::string& name, int32_t x, int32_t y) {
    tobjrec inst;
    inst.name = name;
    inst.x = x;
    inst.y = y;
    return inst;
}

// In the hall: the hero, and "old man" with variables and a hint; the lamp only in the cellar;
// a hero in the cellar too, elsewhere.
EngineState HallState() {
    EngineState s;
    troom cellar;
    cellar.name = "cellar";
    // The cellar comes first and also holds a "hero", so position checks must take the current
    // room's hero rather than the first one found.
    cellar.objects = {Instance("hero", 10, 10), Instance("lamp", 50, 60)};
    troom hall;
    hall.name = "hall";
    tobjrec man = Instance("old man", 470, 300);
    man.numvars[0] = 1;
    man.numvars[4] = -3;
    man.textvars[0] = "asked";
    man.curhint = "Hello!";
    hall.objects = {Instance("hero", 300, 364), man};
    s.rooms = {cellar, hall};
    s.curroom = 1;
    s.holdingsubj = "rope";
    s.inv.shells[2].used = true;
    s.inv.shells[2].objname = "key";
    s.inv.shells[3].objname = "ghost";  // not a used cell
    s.hero.hp = 75;
    s.dialogshown = true;
    s.dialoglines = {"Old man", "Where can I find a key?", "Goodbye"};
    s.musicfile = "garden.mid";
    // Expectations about messages look only at the last entry, "Saved", as the failure text for
    // "message Loaded" shows.
    s.messages = {{"Message", "No game in progress"}, {"Message", "Saved"}};
    return s;
}

TEST(Expectations, CheckTheGameState) {
    const EngineState s = HallState();
    struct Case {
        const char* what;
        bool ok;
        const char* found;
    };
    // Each case gives the expectation text, whether it must pass, and the exact found text. "at
    // hero 303 361 3" passes because each axis is off by 3, within the tolerance of 3, while "at
    // hero 304 364 3" is off by 4 in x and fails. Text indexes continue after the number slots:
    // index 5 reads "asked", which only textvars[0] holds, and index 6 finds nothing. A failed
    // "has" lists the names in the used cells.
    const Case cases[] = {
        {"room hall", true, "\"hall\""},
        {"room cellar", false, "\"hall\""},
        {"holding rope", true, "\"rope\""},
        {"holding", false, "\"rope\""},
        {"cell 2 key", true, "\"key\""},
        {"cell 3", true, "nothing"},  // a name in an unused cell is no subject
        {"cell 0 key", false, "nothing"},
        {"has key", true, "cell 2"},
        {"has ghost", false, "cells holding key"},
        {"var \"old man\" 0 1", true, "\"1\""},
        {"var \"old man\" 4 -3", true, "\"-3\""},
        {"var \"old man\" 0 2", false, "\"1\""},
        {"text \"old man\" 5 asked", true, "\"asked\""},
        {"text \"old man\" 6 asked", false, "nothing"},
        {"var nobody 0 0", false, "no object \"nobody\""},
        {"hp 75", true, "75"},
        {"hp 100", false, "75"},
        {"hint \"old man\" Hello!", true, "\"Hello!\""},
        {"hint hero Hello!", false, "nothing"},
        {"dialog Goodbye", true, "\"Goodbye\""},
        {"dialog Bye", false, "dialog lines \"Old man\", \"Where can I find a key?\", \"Goodbye\""},
        {"music garden.mid", true, "\"garden.mid\""},
        {"music", false, "\"garden.mid\""},
        {"at hero 300 364", true, "300 364"},  // the current room's hero, not the cellar's
        {"at hero 303 361 3", true, "300 364"},
        {"at hero 304 364 3", false, "300 364"},
        {"at lamp 50 60", true, "50 60"},  // found in another room
        {"message No game in progress", true, "\"No game in progress\""},
        {"message Loaded", false, "last message \"Saved\""},
    };
    for (const Case& c : cases) {
        // Each case is parsed by the same input-script reader a .walk file goes through, as an
        // input for frame 1; inputs.at(0) throws if the text did not parse into an input.
        const auto inputs = ParseInputScript("1 expect " + std::string(c.what)).inputs;
        const ExpectResult r = CheckExpectation(s, inputs.at(0).expect);
        EXPECT_EQ(r.ok, c.ok) << c.what;
        EXPECT_EQ(r.found, c.found) << c.what;
    }

    // When the dialog is closed, any dialog expectation reports "no dialog" instead of listing the
    // lines.
    EngineState closed = HallState();
    closed.dialogshown = false;
    const auto dialog = ParseInputScript("1 expect dialog Goodbye").inputs;
    EXPECT_EQ(CheckExpectation(closed, dialog[0].expect).found, "no dialog");
}

class ExpectRun : public ::testing::Test {
  protected:
    // Writes a fresh package into the scratch folder, holding a game room "hall" and a non-game
    // room "menu", together with the input script, and then runs the engine headless on them.
    test::ProcessResult Run(const std::string& input, std::vector<std::string> extra) {
        test::GameBuilder g;
        g.prefs.mainchar = "hero";
        g.AddObject("hero", "character");
        troomrec& hall = g.AddRoom("hall");
        // Fills the hall's first object slot directly, putting the hero at (400,160), which "at
        // hero 400 160" then checks.
        hall.objects[0] = {"hero", 400, 160, 0, 100};
        g.AddRoom("menu", false);
        g.Write(scratch_ / "game.adg");
        std::ofstream(scratch_ / "input.walk") << input;
        std::vector<std::string> args = {"--headless", "--saves", (scratch_ / "saves").string(),
                                         "--input", (scratch_ / "input.walk").string()};
        // The extra options go before the game file, which always comes last.
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back((scratch_ / "game.adg").string());
        return test::RunEngineProcess(args, scratch_.path());
    }
    ondrel::test::ScratchFolder scratch_;
};

// Every script line counts in the reports, seed and comment included, so the first expectation is
// reported at 3 and "2 expect room menu" at 4.
constexpr const char* kWalk =
    "seed 3\n"
    "# the hero waits in the hall\n"
    "1 expect room hall\n"
    "2 expect room menu\n"
    "3 expect at hero 400 160\n"
    "9 expect hp 100\n";

TEST_F(ExpectRun, CheckPrintsEveryExpectationAsTap) {
    // With --check, every expectation is printed in TAP form and the run goes on; --ticks 5 ends
    // the run before frame 9, so the last expectation fails for that reason, and any failure gives
    // exit status 1.
    test::ProcessResult r = Run(kWalk, {"--check", "--ticks", "5"});
    EXPECT_EQ(r.status, 1) << r.errors;
    EXPECT_EQ(r.output,
              "ok 1 - line 3: expect room hall\n"
              "not ok 2 - line 4: expect room menu (found \"hall\")\n"
              "ok 3 - line 5: expect at hero 400 160\n"
              "not ok 4 - line 6: expect hp 100 (found the run ended before frame 9)\n"
              "1..4\n");

    // When every expectation holds, the run exits with status 0 and the numbering follows this
    // script's own lines.
    r = Run("1 expect room hall\n3 expect hp 100\n", {"--check"});
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.output, "ok 1 - line 1: expect room hall\nok 2 - line 2: expect hp 100\n1..2\n");
}

TEST_F(ExpectRun, WithoutCheckTheFirstFailureEndsTheRun) {
    const std::string dump = (scratch_ / "end.json").string();
    // Without --check, the failure at frame 2 stops the run with an error on stderr, before the
    // end-of-run state dump can be written.
    test::ProcessResult r = Run(kWalk, {"--dump-state", dump});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.errors.find("input.walk: line 4: expect room menu failed at frame 2: found "
                            "\"hall\""),
              std::string::npos)
        << r.errors;
    EXPECT_FALSE(std::filesystem::exists(dump));  // stopped there
    EXPECT_EQ(r.output, "");

    // An unknown expectation word is reported together with its script line and fails the run,
    // even under --check.
    r = Run("1 expect colour red\n", {"--check"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.errors.find("line 1: unknown expectation \"colour\""), std::string::npos)
        << r.errors;
}

}  // namespace
}  // namespace ondrel::engine
