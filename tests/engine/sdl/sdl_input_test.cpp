// The SDL platform's input, fed with synthetic SDL events: presses are latched until the next
// poll, repeats are no presses, the keypad's Enter is Enter, and focus changes reach the run.

#include <gtest/gtest.h>

#include "sdl/sdl_platform.h"

namespace ondrel::engine {
namespace {

class SdlInput : public ::testing::Test {
  protected:
    // Only SDL's event subsystem is started, which is enough for pushing and reading synthetic
    // events.
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }

    // Pushes a synthetic key event onto SDL's queue. The platform sees it only after PumpEvents.
    static void Key(Uint32 type, SDL_Scancode code, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&e);
    }
    static void Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    }

    // true makes the platform headless.
    SdlPlatform platform{true};
};

// Both the press and the release happen before a single pump. The first poll still reports the key
// as held and pressed, and the next poll reports neither.
TEST_F(SdlInput, ATapBetweenTwoPollsIsSeenByTheNextPollOnly) {
    Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    platform.PumpEvents();
    InputState in = platform.PollInput();
    EXPECT_TRUE(in.keys[kKeyEscape]);
    EXPECT_TRUE(in.presses[kKeyEscape]);
    in = platform.PollInput();
    EXPECT_FALSE(in.keys[kKeyEscape]);
    EXPECT_FALSE(in.presses[kKeyEscape]);
}

TEST_F(SdlInput, RepeatsOfAHeldKeyAreNoPressesAndKeypadEnterIsEnter) {
    Key(SDL_KEYDOWN, SDL_SCANCODE_F10);
    platform.PumpEvents();
    EXPECT_TRUE(platform.PollInput().presses[kKeyF10]);
    // A key-down marked as a repeat arrives while F10 is still held, and it is not counted as a
    // new press.
    Key(SDL_KEYDOWN, SDL_SCANCODE_F10, true);
    platform.PumpEvents();
    EXPECT_FALSE(platform.PollInput().presses[kKeyF10]);

    // The keypad's Enter sets the same key as the main Enter.
    Key(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER);
    platform.PumpEvents();
    const InputState in = platform.PollInput();
    EXPECT_TRUE(in.keys[kKeyEnter]);
    EXPECT_TRUE(in.presses[kKeyEnter]);
}

TEST_F(SdlInput, FocusChangesAreReported) {
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    // PumpEvents reports focus only when it changed. A pump with no window event gives nullopt.
    EXPECT_EQ(platform.PumpEvents().active, std::optional<bool>(false));
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(platform.PumpEvents().active, std::optional<bool>(true));
    EXPECT_EQ(platform.PumpEvents().active, std::nullopt);
}

}  // namespace
}  // namespace ondrel::engine
