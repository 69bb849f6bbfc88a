// The interpreter's flow rules: consuming actions, skipping after false conditions, waits,
// holding, and which inserted actions and raised events run in the same pass.

#include <gtest/gtest.h>

#include "script/interpreter/run_actions.h"
#include "script/queue/event_queue.h"
#include "script_game.h"

namespace ondrel::engine {
namespace {

using test::GameBuilder;
using test::ScriptGame;

// The commands of slot 0 by position, "" where consumed.
std::vector<std::string> Positions(const EngineState& s, std::size_t count) {
    std::vector<std::string> words;
    // Reads positions 0 to count-1 of slot 0, including positions a skip has cleared to "".
    for (std::size_t p = 0; p < count; ++p) words.push_back(s.eventqueue[0].actions[p].command);
    return words;
}

void Fill(EngineState& s, const std::vector<std::string>& words) {
    // A named event marks slot 0 as occupied; the actions are written by position through Edit.
    s.eventqueue[0].event = "onclick";
    for (std::size_t p = 0; p < words.size(); ++p) s.eventqueue[0].actions.Edit(p).command = words[p];
}

TEST(SkipNext, SkipsOneActionOrOneWholeBlock) {
    struct Case {
        const char* name;
        std::vector<std::string> before, after;
    };
    const std::vector<Case> cases = {
        {"nested block",
         {"ifhp", "begin", "a", "begin", "b", "end", "c", "end", "d"},
         {"ifhp", "", "", "", "", "", "", "", "d"}},
        {"first end closes an unnested block",
         {"ifhp", "begin", "end", "end", "d"},
         {"ifhp", "", "", "end", "d"}},
        {"another condition is skipped alone", {"ifhp", "ifvar", "a"}, {"ifhp", "", "a"}},
        {"an empty position counts as the action", {"ifhp", "", "a"}, {"ifhp", "", "a"}},
        {"a stray end is one action", {"ifhp", "end", "a"}, {"ifhp", "", "a"}},
    };
    for (const Case& c : cases) {
        EngineState s;
        Fill(s, c.before);
        // Slot 0 and position 0, the condition itself. What follows it is cleared, and the
        // condition stays.
        SkipNext(s, 0, 0);
        EXPECT_EQ(Positions(s, c.after.size()), c.after) << c.name;
    }
}

TEST(SkipNext, BlockWithoutEndIsSkippedToTheLastPositionAndPosition19HasNoNext) {
    EngineState s;
    // No end ever closes the outer begin, so clearing runs through position 19, and the "z" placed
    // there is cleared as well.
    Fill(s, {"ifhp", "begin", "a", "begin", "end"});
    s.eventqueue[0].actions.Edit(19).command = "z";
    SkipNext(s, 0, 0);
    std::vector<std::string> after(20, "");
    after[0] = "ifhp";
    EXPECT_EQ(Positions(s, 20), after);

    s.eventqueue[0].actions.Edit(19).command = "ifhp";
    // A condition at position 19, the last of the 20, has nothing after it to skip, so it is left
    // as it was.
    SkipNext(s, 0, 19);
    EXPECT_EQ(s.eventqueue[0].actions[19].command, "ifhp");
}

TEST(SkipBlock, StartsWhereItIsToldAndStopsAtTheClosingEnd) {
    EngineState s;
    Fill(s, {"a", "begin", "begin", "end", "b", "end", "c"});
    // Position 1 is the begin itself. The nested pair at 2 and 3 is counted, so the block ends at
    // the end at 5, and "a" and "c" survive.
    SkipBlock(s, 0, 1);
    EXPECT_EQ(Positions(s, 7), (std::vector<std::string>{"a", "", "", "", "", "", "c"}));
}

TEST(ResolveSelf, OnlyTheWordSelfIsReplaced) {
    tactionrec a{.command = "deleteobj", .str1 = "<self>", .str5 = "door"};
    ResolveSelf(a);
    EXPECT_EQ(a.str1, "door");
    // The match is exact and case-sensitive; "<Self>" is left unchanged.
    tactionrec b{.command = "deleteobj", .str1 = "<Self>", .str5 = "door"};
    ResolveSelf(b);
    EXPECT_EQ(b.str1, "<Self>");
}

// A hero walking on open ground in "hall", a door with variables, and a subject in a cell.
GameBuilder FlowGame() {
    GameBuilder g;
    g.prefs.mainchar = "hero";
    g.AddObject("hero", "character");
    tobjrec& door = g.AddObject("door");
    door.events.Edit(0).event = "custom1";
    // The door's event 0 is custom1, which sets hp to 9; the callevent tests raise it with num1 0.
    door.events.Edit(0).actions.Edit(0) = {.command = "sethp", .num1 = 9};
    troomrec& hall = g.AddRoom("hall");
    hall.walkmask = "mask.dxg";
    GameBuilder::Place(hall, "hero", 100, 300);
    GameBuilder::Place(hall, "door", 300, 300);
    // A 200 x 200 mask of dots gives the walk tests open ground around the hero at 100, 300.
    g.AddPictures("rooms\\hall\\mask.dxg",
                  test::MaskPictures(std::vector<std::string>(200, std::string(200, '.'))));
    // Cell 4 is in use and holds the key. Cell 5 holds the lamp but is not in use, so ifinvsubj
    // finds only the key.
    g.inv.shells[4] = {0, 0, 40, 40, true, "key"};
    g.inv.shells[5] = {0, 0, 40, 40, false, "lamp"};
    return g;
}

tactionrec SetHp(int16_t hp) {
    return {.command = "sethp", .num1 = hp};
}

TEST(RunActions, FalseConditionSkipsItsBlockAndTheEventRunsOnInTheSameStep) {
    ScriptGame game(FlowGame());
    // The hero's hp is 100, so "equal to 50" fails. The whole nested block with both sethp actions
    // is skipped, and the changevar after it still runs in this one step.
    const int slot = game.Queue(
        {{.command = "ifhp", .num1 = 50, .num2 = 0},
         {.command = "begin"},
         SetHp(1),
         {.command = "begin"},
         SetHp(2),
         {.command = "end"},
         {.command = "end"},
         {.command = "changevar", .str1 = "<self>", .str2 = "<actual>", .text = "7", .num1 = 0}},
        "door");
    game.Step();
    EXPECT_EQ(game.state.hero.hp, 100);
    EXPECT_EQ(game.Instance("hall", "door").numvars[0], 7);
    // A finished slot is freed by emptying its event name.
    EXPECT_TRUE(game.state.eventqueue[slot].event.empty());  // finished slots are freed
}

TEST(RunActions, WordOutsideTheCatalogueStaysAndKeepsItsSlot) {
    ScriptGame game(FlowGame());
    // The unknown word "dance" is never consumed and stays at the front, while the begin and sethp
    // after it are still run within three steps. The slot keeps its event name, so it is not
    // freed.
    const int slot = game.Queue({{.command = "dance"}, {.command = "begin"}, SetHp(7)});
    game.Step(3);
    EXPECT_EQ(game.state.hero.hp, 7);
    EXPECT_EQ(game.Remaining(slot), (std::vector<std::string>{"dance"}));
    EXPECT_EQ(game.state.eventqueue[slot].event, "custom1");
}

TEST(RunActions, SleepHoldsItsEventForItsStepsOnly) {
    struct Case {
        int16_t ms;
        int steps;  // the step in which the action after the sleep runs
    };
    // A sleep always holds until at least the next step. 0 and 25 ms go on in step 2, 30 and 50 ms
    // in step 3, and 51 ms in step 4.
    for (const Case c : {Case{0, 2}, Case{25, 2}, Case{30, 3}, Case{50, 3}, Case{51, 4}}) {
        ScriptGame game(FlowGame());
        game.Queue({{.command = "sleep", .num1 = c.ms}, SetHp(1)});
        // The second sethp, with str1 "true", adds 1 to the 2 just set. That gives the 3 the
        // checks expect from this unheld event.
        const int other = game.Queue({SetHp(2), {.command = "sethp", .str1 = "true", .num1 = 1}});
        game.Step(c.steps - 1);
        EXPECT_EQ(game.state.hero.hp, 3) << c.ms << " ms: the other event runs on";
        EXPECT_TRUE(game.state.eventqueue[other].event.empty());
        game.Step();
        EXPECT_EQ(game.state.hero.hp, 1) << c.ms << " ms";
    }
}

TEST(RunActions, InsertedActionsRunInTheSamePass) {
    GameBuilder g = FlowGame();
    // objects[1] is the door, because the hero was added first. Its own sprite is what the later
    // change back restores.
    g.objects[1].sprite = "closed.dxg";
    ScriptGame game(g);
    // playanim puts a sprite change right after itself, which runs in the same pass; without
    // waiting and keeping, the change back follows the action after the playanim.
    const int slot = game.Queue({{.command = "playanim",
                                  .str1 = "<self>",
                                  .str2 = "<self>",
                                  .str3 = "opening.dxg",
                                  .str4 = "false",
                                  .num1 = 50},
                                 {.command = "sleep", .num1 = 50}},
                                "door");
    game.Step();
    EXPECT_EQ(game.Instance("hall", "door").sprite, "opening.dxg");
    // The sleep is still in front of the inserted changespr, so the sprite change back waits for
    // it.
    EXPECT_EQ(game.Remaining(slot), (std::vector<std::string>{"sleep", "changespr"}));
    // After two more steps the 50 ms sleep has ended, and the queued changespr puts closed.dxg
    // back.
    game.Step(2);
    EXPECT_EQ(game.Instance("hall", "door").sprite, "closed.dxg");
}

TEST(RunActions, RaisedEventRunsInThisPassOnlyFromALaterSlot) {
    ScriptGame later(FlowGame());
    later.Queue({{.command = "sleep", .num1 = 1000}});
    later.Queue({{.command = "callevent", .num1 = 0}}, "door");  // slot 1 raises into slot 2
    later.Step();
    // The first slot's long sleep keeps it occupied, so the raised event goes into slot 2. That
    // slot is after slot 1 and runs in the same pass, setting hp 9.
    EXPECT_EQ(later.state.hero.hp, 9);

    ScriptGame earlier(FlowGame());
    earlier.Queue({{.command = "sleep", .num1 = 25}});  // slot 0 is free after the first step
    earlier.Queue({{.command = "sleep", .num1 = 25}, {.command = "callevent", .num1 = 0}}, "door");
    earlier.Step(2);
    // Slot 0 was freed in step 1. Step 2's callevent fills it, but the pass is already past slot
    // 0, so hp only changes in step 3.
    EXPECT_EQ(earlier.state.hero.hp, 100);  // raised into slot 0, behind the running slot 1
    EXPECT_EQ(earlier.state.eventqueue[0].event, "custom1");
    earlier.Step();
    EXPECT_EQ(earlier.state.hero.hp, 9);
}

TEST(RunActions, ArrivalReleasesEveryEventWaitingForTheWalk) {
    ScriptGame game(FlowGame());
    // The walkto with num3 1 holds its own event until arrival, and the second event waits on the
    // same spot. Both are released when the hero arrives at 120, 300.
    game.Queue({{.command = "walkto", .str1 = "hero", .num1 = 120, .num2 = 300, .num3 = 1},
                {.command = "begin"},
                SetHp(1),
                {.command = "end"}});
    game.Queue({{.command = "waitforchar", .str1 = "hero", .num1 = 120, .num2 = 300},
                {.command = "changevar", .str1 = "door", .str2 = "hall", .text = "5"}});
    int steps = 0;
    // The cap of 100 steps ends the loop even if the walk never arrives and hp never changes.
    while (game.state.hero.hp == 100 && steps < 100) {
        game.Step();
        ++steps;
    }
    const tobjrec& hero = game.Instance("hall", "hero");
    EXPECT_EQ(hero.x, 120);
    EXPECT_EQ(hero.y, 300);
    // More than five steps shows the walk took time and was not a jump.
    EXPECT_GT(steps, 5);
    EXPECT_EQ(game.state.hero.hp, 1);
    EXPECT_EQ(game.Instance("hall", "door").numvars[0], 5);
}

TEST(RunActions, ReplacedWalkSkipsTheBlockAfterTheWait) {
    ScriptGame game(FlowGame());
    const int slot =
        game.Queue({{.command = "walkto", .str1 = "hero", .num1 = 160, .num2 = 300, .num3 = 1},
                    {.command = "begin"},
                    SetHp(1),
                    {.command = "end"},
                    {.command = "changevar", .str1 = "door", .str2 = "hall", .text = "3"}});
    game.Step(2);
    // Two steps later the walkto has turned into a waitforchar in front of the rest of the event.
    EXPECT_EQ(game.Remaining(slot),
              (std::vector<std::string>{"waitforchar", "begin", "sethp", "end", "changevar"}));
    // This walk replaces the first, so the hero never reaches 160. The wait still ends: its block
    // is skipped, with hp staying 100, and the changevar after it runs.
    game.Queue({{.command = "walkto", .str1 = "hero", .num1 = 60, .num2 = 300}});
    game.Step(40);
    EXPECT_EQ(game.Instance("hall", "hero").x, 60);
    EXPECT_EQ(game.state.hero.hp, 100);
    EXPECT_EQ(game.Instance("hall", "door").numvars[0], 3);
    EXPECT_TRUE(game.state.eventqueue[slot].event.empty());
}

TEST(RunActions, HintWithWaitingHoldsUntilItsTimeRunsOut) {
    ScriptGame game(FlowGame());
    // Two characters: 2 x 60 + 1000 ms.
    game.Queue({{.command = "showhint", .str1 = "<self>", .str2 = "true", .text = "Hi"}, SetHp(3)},
               "door");
    game.Step();
    // With 2 characters, the hint time is 2 x 60 + 1000 = 1120 ms.
    EXPECT_EQ(game.Instance("hall", "door").hinttime, 1120);
    EXPECT_EQ(game.Instance("hall", "door").curhint, "Hi");
    // 45 steps take 45 x 25 = 1125 ms, leaving -5, and the event is still held.
    game.Step(45);  // counted down to -5
    EXPECT_EQ(game.state.hero.hp, 100);
    game.Step();  // the hint is over and the event goes on in the same step
    EXPECT_EQ(game.state.hero.hp, 3);
}

TEST(RunActions, WaitForAnimationOfAStillObjectHoldsForEver) {
    ScriptGame game(FlowGame());
    // The door never animates, so even after 50 steps neither the wait nor the sethp is consumed.
    const int slot = game.Queue({{.command = "waitforanim", .str1 = "door", .num1 = 1}, SetHp(1)});
    game.Step(50);
    EXPECT_EQ(game.state.hero.hp, 100);
    EXPECT_EQ(game.Remaining(slot), (std::vector<std::string>{"waitforanim", "sethp"}));
}

TEST(RunActions, ConditionsDecideWhetherTheNextActionRuns) {
    struct Case {
        const char* name;
        tactionrec condition;
        bool holds;
    };
    auto ifvar = [](int16_t var, const char* text, int16_t code, const char* object = "door") {
        return tactionrec{.command = "ifvar",
                          .str1 = object,
                          .str2 = "<actual>",
                          .text = text,
                          .num1 = var,
                          .num2 = code};
    };
    // The text of an integer variable is compared as the signed byte it is stored as. "200" is
    // -56, "257" is 1 and "-300" is -44. With var 1 = 3, code 1 holds for 3 < 5 and code 2 fails
    // for 3 > 5. For ifhp, code 1 holds for hp 100 > 50. Variables 5 and up are text; "Open"
    // equals textvars[0] even with code 2, and "open" does not. Var 2 is 0, which "abc" also reads
    // as.
    const std::vector<Case> cases = {
        {"integer equal", ifvar(0, "-56", 0), true},
        {"integer equal as the byte it is stored as", ifvar(0, "200", 0), true},
        {"integer smaller as stored bytes", ifvar(1, "257", 1), false},
        {"integer larger as stored bytes", ifvar(0, "-300", 2), false},
        {"integer smaller", ifvar(1, "5", 1), true},
        {"integer larger", ifvar(1, "5", 2), false},
        {"any other code", ifvar(1, "5", 7), true},
        {"not a number reads as 0", ifvar(2, "abc", 0), true},
        {"text exact", ifvar(5, "Open", 2), true},
        {"text is case-sensitive", ifvar(5, "open", 0), false},
        {"object not found", ifvar(2, "0", 0, "window"), false},
        {"variable out of range", ifvar(10, "", 0), false},
        {"hp equal", {.command = "ifhp", .num1 = 100, .num2 = 0}, true},
        {"hp larger", {.command = "ifhp", .num1 = 50, .num2 = 1}, true},
        {"hp smaller", {.command = "ifhp", .num1 = 50, .num2 = 2}, false},
        {"hp other code", {.command = "ifhp", .num1 = 50, .num2 = 3}, true},
        {"dialog closed", {.command = "ifdlgresult", .num1 = -1}, true},
        {"dialog option 0", {.command = "ifdlgresult", .num1 = 0}, false},
        {"game in progress", {.command = "ifprogress"}, true},
        {"subject in a cell", {.command = "ifinvsubj", .str1 = "key"}, true},
        {"subject in an unused cell", {.command = "ifinvsubj", .str1 = "lamp"}, false},
    };
    for (const Case& c : cases) {
        ScriptGame game(FlowGame());
        tobjrec& door = game.Instance("hall", "door");
        // Each case uses a fresh game, so these values are the only ones set besides the defaults.
        door.numvars[0] = -56;
        door.numvars[1] = 3;
        door.textvars[0] = "Open";
        game.Queue({c.condition, SetHp(1)});
        game.Step();
        EXPECT_EQ(game.state.hero.hp, c.holds ? 1 : 100) << c.name;
    }
}

TEST(RunActions, IfProgressIsFalseWithoutAGameRoom) {
    ScriptGame game(FlowGame());
    // Without a last game room, ifprogress fails, and the sethp after it is skipped.
    game.state.lastgameroom = -1;
    game.Queue({{.command = "ifprogress"}, SetHp(1)});
    game.Step();
    EXPECT_EQ(game.state.hero.hp, 100);
}

}  // namespace
}  // namespace ondrel::engine
