// When a headless run's inputs reach the frame loop: positions at the start of their frame,
// buttons and keys in that frame's poll.

#include <gtest/gtest.h>

#include <fstream>

#include "fake_platform.h"
#include "game_builder.h"
#include "loaded_game.h"
#include "rules/drawing/debug_view.h"
#include "runs/headless/headless_run.h"
#include "state/extensions.h"
#include "test_support.h"

namespace ondrel::engine {
namespace {

// Records what the frame loop hands to the dispatch areas, and marks each frame's hover.
class TimingExtensions : public Extensions {
  public:
    struct Seen {
        int64_t frame;
        int32_t mousex, hovered;
    };
    std::vector<Seen> clicks, rightclicks, actionruns;
    std::vector<std::pair<int64_t, int>> keys;  // frame of the run, key number seen

    void HandleClick(EngineState& s) override {
        clicks.push_back({s.framecount, s.mousex, s.hovered});
    }
    void HandleRightClick(EngineState& s) override {
        rightclicks.push_back({s.framecount, s.mousex, s.hovered});
    }
    void UpdateHover(EngineState& s) override { s.hovered = static_cast<int32_t>(s.framecount); }
    void RaiseKeyEvents(EngineState& s) override {
        for (int n = 0; n < kKeyCount; ++n)
            if (s.keys[n]) keys.emplace_back(s.framecount, n);
    }
    void RunActions(EngineState& s) override { actionruns.push_back({s.framecount, s.mousex, 0}); }
};

class InputTiming : public ::testing::Test {
  protected:
    void Run(const std::string& input, int64_t ticks) {
        test::GameBuilder g;
        g.prefs.mainchar = "hero";
        g.AddObject("hero", "character");
        test::GameBuilder::Place(g.AddRoom("hall"), "hero", 10, 10);
        const std::string game = (scratch_ / "game.adg").string();
        g.Write(game);
        const std::string inputfile = (scratch_ / "input.txt").string();
        std::ofstream(inputfile) << input;
        state.platform = &platform;
        state.extensions = &extensions;
        CommandLine cl;
        cl.game = game;
        cl.headless = true;
        cl.seed = 1;
        cl.ticks = ticks;
        cl.input = inputfile;
        cl.saves = (scratch_ / "saves").string();
        ASSERT_EQ(RunHeadless(state, cl), 0);
    }

    ondrel::test::ScratchFolder scratch_;
    test::FakePlatform platform;
    TimingExtensions extensions;
    EngineState state;
};

TEST_F(InputTiming, ClicksAreDispatchedInTheirFrameWithTheHoverOfTheFrameBefore) {
    Run("3 click 30 5\n5 click 50 5\n6 click 60 5\n8 rclick 80 5\n", 9);
    ASSERT_EQ(extensions.clicks.size(), 2u);  // the press held over frames 5 and 6 counts once
    EXPECT_EQ(extensions.clicks[0].frame, 3);
    EXPECT_EQ(extensions.clicks[0].mousex, 30);
    EXPECT_EQ(extensions.clicks[0].hovered, 2);
    EXPECT_EQ(extensions.clicks[1].frame, 5);
    ASSERT_EQ(extensions.rightclicks.size(), 1u);
    EXPECT_EQ(extensions.rightclicks[0].frame, 8);
    EXPECT_EQ(extensions.rightclicks[0].mousex, 80);
}

TEST_F(InputTiming, EveryFrameRunsTheScriptsOnceAfterItsMove) {
    Run("2 move 7 7\n", 4);
    ASSERT_EQ(extensions.actionruns.size(), 4u);
    EXPECT_EQ(extensions.actionruns[0].frame, 1);
    EXPECT_EQ(extensions.actionruns[1].mousex, 7);  // the move of frame 2 is in place for its run
    EXPECT_EQ(state.framecount, 4);
}

TEST_F(InputTiming, KeysReachTheScriptsOfTheNextFrame) {
    Run("3 key space\n4 key escape\n", 6);
    EXPECT_EQ(extensions.keys, (std::vector<std::pair<int64_t, int>>{{4, 0}, {5, 2}}));
}

TEST_F(InputTiming, DoubleClickOnARoomNameRaisesTheJump) {
    test::GameBuilder g;
    g.prefs.mainchar = "hero";
    g.AddObject("hero", "character");
    test::GameBuilder::Place(g.AddRoom("hall"), "hero", 10, 10);
    troomrec& cellar = g.AddRoom("cellar");
    cellar.paths[1].name = "stairs";
    cellar.paths[4].name = "window";
    test::LoadedGame game(g);
    EngineState& s = game.state;
    DebugDoubleClick(s, 20, 20);  // the view is hidden
    EXPECT_TRUE(game.extensions.raised.empty());
    s.debugshown = true;
    DebugDoubleClick(s, 20, 20);  // line 1: "cellar", 16 pixels a line on the fake platform
    ASSERT_EQ(game.extensions.raised.size(), 1u);
    const teventrec& ev = game.extensions.raised[0];
    EXPECT_EQ(ev.event, "ondebugmode");
    EXPECT_EQ(ev.actions[0].command, "changeroom");
    EXPECT_EQ(ev.actions[0].str1, "cellar");
    EXPECT_EQ(ev.actions[0].str2, "window");
    DebugDoubleClick(s, 20, 40);  // below the last name
    EXPECT_EQ(game.extensions.raised.size(), 1u);
}

}  // namespace
}  // namespace ondrel::engine
