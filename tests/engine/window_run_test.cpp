// The windowed run: its caption, frames only while the window is active, and keys polled many
// times between two 25 ms steps.

#include <gtest/gtest.h>

#include <deque>

#include "flow/frame/frame_tick.h"
#include "game_builder.h"
#include "loaded_game.h"
#include "runs/window/window_run.h"
#include "test_support.h"

namespace ondrel::engine {
namespace {

test::GameBuilder HallGame() {
    test::GameBuilder g;
    g.prefs.mainchar = "hero";
    g.AddObject("hero", "character");
    test::GameBuilder::Place(g.AddRoom("hall"), "hero", 10, 10);
    return g;
}

// The window's events one PumpEvents at a time, then a close; 10 ms pass between two looks.
class ScriptedWindow : public test::FakePlatform {
  public:
    std::deque<WindowEvents> events;
    WindowEvents PumpEvents() override {
        if (events.empty()) return WindowEvents{.quit = true};
        WindowEvents ev = events.front();
        events.pop_front();
        return ev;
    }
    uint32_t Ticks() override { return now += 10; }
    uint32_t now = 0;
};

class WindowRun : public ::testing::Test {
  protected:
    int Run(test::GameBuilder g) {
        const std::string game = (scratch_ / "game.adg").string();
        g.Write(game);
        state.platform = &platform;
        state.extensions = &extensions;
        CommandLine cl;
        cl.game = game;
        cl.seed = 1;
        cl.saves = (scratch_ / "saves").string();
        return RunWindow(state, cl);
    }

    ondrel::test::ScratchFolder scratch_;
    ScriptedWindow platform;
    test::RecordingExtensions extensions;
    EngineState state;
};

TEST_F(WindowRun, CaptionIsThePlayersUntilTheGameHasOne) {
    test::GameBuilder g = HallGame();
    g.prefs.caption = "";
    ASSERT_EQ(Run(g), 0);
    EXPECT_EQ(platform.caption, "Ondrel engine v 0.9");
    g.prefs.caption = "The hall";
    ASSERT_EQ(Run(g), 0);
    EXPECT_EQ(platform.caption, "The hall");
}

TEST_F(WindowRun, FramesPauseWhileTheWindowIsNotActive) {
    platform.events = {{},  // the look between the two loading steps
                       {}, {}, {.active = false}, {}, {}, {.active = true}, {}};
    ASSERT_EQ(Run(HallGame()), 0);
    EXPECT_EQ(state.framecount, 4);
}

// Counts, step by step, the script keys the interpreter sees.
class KeyExtensions : public Extensions {
  public:
    std::vector<std::vector<int>> steps;
    void RaiseKeyEvents(EngineState& s) override {
        std::vector<int>& seen = steps.emplace_back();
        for (int n = kKeySpace; n <= kKeyEscape; ++n)
            if (s.keys[n]) seen.push_back(n);
    }
};

TEST(Keys, TapsBetweenStepsAreSeenOnceEngineKeysOncePerPressHeldKeysEveryStep) {
    test::LoadedGame game(HallGame());
    EngineState& s = game.state;
    KeyExtensions keys;
    s.extensions = &keys;
    // A frame every 5 ms, a step every 25 ms. Escape is tapped within the first step; Space, F4
    // and F10 are pressed at 30 ms and held to the end.
    for (uint32_t now = 5; now <= 125; now += 5) {
        InputState input;
        if (now == 5) input.keys[kKeyEscape] = input.presses[kKeyEscape] = true;
        if (now >= 30) {
            for (int n : {kKeySpace, kKeyF4, kKeyF10}) {
                input.keys[n] = true;
                input.presses[n] = now == 30;
            }
        }
        FrameTick(s, now, [&] { return input; });
    }
    EXPECT_EQ(keys.steps, (std::vector<std::vector<int>>{
                              {kKeyEscape}, {kKeySpace}, {kKeySpace}, {kKeySpace}, {kKeySpace}}));
    EXPECT_TRUE(s.fullscreenon);  // four steps with F4 held: one toggle
    EXPECT_TRUE(s.debugshown);
}

}  // namespace
}  // namespace ondrel::engine
