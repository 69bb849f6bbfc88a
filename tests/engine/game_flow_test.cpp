// The commands that reach past the interpreter: each asks the game flow it runs with, and only
// that flow.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "script/interpreter/game_flow.h"
#include "script/interpreter/run_actions.h"
#include "script_game.h"

namespace ondrel::engine {
namespace {

using test::GameBuilder;
using test::ScriptGame;

// Writes down what it is asked and does none of it.
class RecordingFlow : public GameFlow {
  public:
    std::vector<std::string> asked;

    void ChangeRoom(EngineState&, int room) override { Ask("ChangeRoom", room); }
    void NewGame(EngineState&) override { asked.push_back("NewGame"); }
    std::filesystem::path SlotPath(const EngineState&, int n) override {
        Ask("SlotPath", n);
        return "/nonexistent/slot.sav";
    }
    void SaveGame(EngineState&, int n) override { Ask("SaveGame", n); }
    void LoadGame(EngineState&, int n) override { Ask("LoadGame", n); }

  private:
    void Ask(const std::string& what, int n) { asked.push_back(what + " " + std::to_string(n)); }
};

// "hall" (room 0) is a game room with the hero in it, "menu" (room 1) is not.
GameBuilder TwoRooms() {
    GameBuilder g;
    g.prefs.mainchar = "hero";
    g.AddObject("hero", "character");
    GameBuilder::Place(g.AddRoom("hall"), "hero", 100, 300);
    g.AddRoom("menu", false);
    return g;
}

struct Case {
    tactionrec action;
    std::vector<std::string> asked;
    int lastgameroom = -1;
};

TEST(GameFlowSeam, CommandsAskTheFlowTheyRunWithAndDoNothingElseOfIt) {
    const Case cases[] = {
        {{.command = "changeroom", .str1 = "menu"}, {"ChangeRoom 1"}},
        {{.command = "changeroom", .str1 = "cellar"}, {}},  // no such room: nothing is asked
        {{.command = "backtogame"}, {"ChangeRoom 0"}, 0},
        {{.command = "newgame"}, {"NewGame"}},
        {{.command = "savegame", .num1 = 4}, {"SaveGame 4"}},
        {{.command = "loadgame", .num1 = 2}, {"LoadGame 2"}},
        {{.command = "setslotspr", .str1 = "hero", .num1 = 3}, {"SlotPath 3"}},
    };
    for (const Case& c : cases) {
        ScriptGame game(TwoRooms());
        EngineState& s = game.state;
        s.lastgameroom = c.lastgameroom;
        const int room = s.curroom;
        const int slot = game.Queue({c.action}, "hero");
        RecordingFlow flow;
        RunActions(s, flow);
        EXPECT_EQ(flow.asked, c.asked) << c.action.command << " " << c.action.str1;
        EXPECT_EQ(s.curroom, room) << c.action.command;
        EXPECT_TRUE(s.eventqueue[slot].event.empty()) << c.action.command;
    }
}

}  // namespace
}  // namespace ondrel::engine
