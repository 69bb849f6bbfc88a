// The 25 ms step: animation, hint clocks, cursor animation, the debug listing, and the fades.

#include <gtest/gtest.h>

#include "flow/frame/frame_tick.h"
#include "loaded_game.h"
#include "rules/drawing/cursor.h"
#include "rules/drawing/fade.h"
#include "rules/languages/languages.h"

namespace ondrel::engine {
namespace {

using test::GameBuilder;
using test::LoadedGame;

// A hall with a hero and a three-picture clock.
GameBuilder ClockGame() {
    GameBuilder g;
    g.prefs.mainchar = "hero";
    g.AddObject("hero", "character");
    tobjrec& clock = g.AddObject("clock");
    clock.sprite = "tick.dxg";
    clock.animated = true;
    clock.imagespeed = 50;
    // The hint text is also the key that the language line below translates, so the hint comes
    // back as lang1's text.
    clock.hint = "A clock";
    // Three pictures under the clock's folder make its frames run 0, 1, 2 and wrap. They share one
    // colour because only frame numbers are checked.
    g.AddPictures("objects\\clock\\tick.dxg", PictureSet{{test::SolidPicture(4, 4, 0xFF112233),
                                                          test::SolidPicture(4, 4, 0xFF112233),
                                                          test::SolidPicture(4, 4, 0xFF112233)}});
    troomrec& hall = g.AddRoom("hall");
    GameBuilder::Place(hall, "hero", 10, 10);
    GameBuilder::Place(hall, "clock", 100, 100);
    // One language line: text is language 0 and lang1 is language 1. It has no language 2, so that
    // lookup gives an empty text.
    g.languages.push_back("text=\"A clock\"  lang1=\"Eine Uhr\" ");
    return g;
}

TEST(Tick, AnimationAdvancesByImageSpeedAndCountsCycles) {
    LoadedGame game(ClockGame());
    EngineState& s = game.state;
    s.eventqueue[5].event = "onclick";
    // Edit returns a reference to action slot 2 of the queued event, so wait shows that slot after
    // the steps. num1 2 asks for two full cycles of the clock.
    tactionrec& wait = s.eventqueue[5].actions.Edit(2);
    wait.command = "waitforanim";
    wait.str1 = "clock";
    wait.num1 = 2;
    std::vector<int> frames;
    // Twelve steps cover exactly two cycles: the frame wraps to 0 at step 6 and again at step 12.
    for (int i = 0; i < 12; ++i) {
        RunScripts(s);
        // Objects keep the order they were placed in, so index 1 is the clock.
        frames.push_back(s.room().objects[1].frame);
    }
    // 50 ms a picture: a new picture every second step; after picture 2 a cycle completes.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 0}));
    EXPECT_TRUE(wait.command.empty());  // two cycles, then erased
}

TEST(Tick, ShownHintRunsOutAndTheTranslatedHintComesBack) {
    LoadedGame game(ClockGame());
    EngineState& s = game.state;
    // With language 1, the hint that returns is lang1's Eine Uhr, not the written text.
    s.langindex = 1;
    tobjrec& clock = s.room().objects[1];
    clock.curhint = "Tick tock";
    clock.hinttime = 30;
    // Each step takes 25 from hinttime, so 30 becomes 5 and then -20. The third step would reach
    // -45 but stops at -30, where the shown hint gives way to the translated one.
    RunScripts(s);
    EXPECT_EQ(clock.hinttime, 5);
    EXPECT_EQ(clock.curhint, "Tick tock");
    RunScripts(s);
    EXPECT_EQ(clock.hinttime, -20);
    EXPECT_EQ(clock.curhint, "Tick tock");
    RunScripts(s);
    EXPECT_EQ(clock.hinttime, -30);
    EXPECT_EQ(clock.curhint, "Eine Uhr");
    clock.curhint = "kept";
    RunScripts(s);
    EXPECT_EQ(clock.curhint, "kept");  // at -30 nothing happens
}

TEST(Tick, TranslateLooksTextsUpInTheLanguageLines) {
    LoadedGame game(ClockGame());
    EngineState& s = game.state;
    EXPECT_EQ(Translate(s, "A clock"), "A clock");  // language 0: as written
    s.langindex = 1;
    EXPECT_EQ(Translate(s, "A clock"), "Eine Uhr");
    // Unknown text and the empty text pass through unchanged.
    EXPECT_EQ(Translate(s, "Unknown"), "Unknown");
    EXPECT_EQ(Translate(s, ""), "");
    s.langindex = 2;
    EXPECT_EQ(Translate(s, "A clock"), "");  // the line lacks language 2
}

TEST(Tick, CursorTakesTheLastRecordOfItsNameAndAnimatesBySpeed) {
    GameBuilder g = ClockGame();
    // Two records are named arrow. The second, at index 1 and with 50 in its last field, is the
    // one the cursor takes.
    g.cursors.push_back({"arrow", 1, 1, 0, 0});
    g.cursors.push_back({"arrow", 5, 6, 0, 50});
    g.prefs.defcursor = "arrow";
    // Two pictures, with a new frame every second step, give 0, 1, 1, 0 over four steps.
    g.AddPictures("cursors\\arrow\\sprite.dxg", PictureSet{{test::SolidPicture(8, 8, 0xFFFFFFFF),
                                                            test::SolidPicture(8, 8, 0xFFFFFFFF)}});
    LoadedGame game(g);
    EngineState& s = game.state;
    EXPECT_EQ(s.curcursor, "arrow");
    SetCursor(s, "hand");  // a name without a record keeps the record index
    SetCursor(s, "arrow");
    EXPECT_EQ(s.curcursorrec, 1);
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        RunScripts(s);
        frames.push_back(s.cursorframe);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 1, 0}));
}

TEST(Tick, DebugListingShowsQueuedEventsAndTheirActions) {
    LoadedGame game(ClockGame());
    EngineState& s = game.state;
    s.eventqueue[3].event = "onzone";
    // The last two fields, 16 and 32, are the numbers the listing prints after walkto. Empty slots
    // 1 to 3 are left out, and end prints its two zero numbers.
    s.eventqueue[3].actions.Edit(0) = {"walkto", "", "", "", "", "", "", 16, 32};
    s.eventqueue[3].actions.Edit(4) = {"end"};
    RunScripts(s);
    // The listing closes each event with a brace, then an empty line.
    EXPECT_EQ(s.debuglines, (Lines{"onzone{", "  walkto 16 32", "  end 0 0", "}", ""}));
}

TEST(Fade, FadesWorkOnTheWholeSurfaceInNineSteps) {
    GameBuilder g = ClockGame();
    // Prefs of 1024 x 768 match the surface set below, so each of the nine writes covers all of
    // it.
    g.prefs.width = 1024;
    g.prefs.height = 768;
    LoadedGame game(g);
    EngineState& s = game.state;
    game.platform.surface = test::SolidImage(1024, 768, 0xFFFFFF80u);
    FadeOut(s);
    ASSERT_EQ(game.platform.written.size(), 9u);
    EXPECT_TRUE(s.fadedout);
    EXPECT_EQ(game.platform.written[0].pixels.size(), 1024u * 768u);
    EXPECT_EQ(game.platform.written[0].at(1023, 767), 0xFFE0E070u);  // 255 - 31, 128 - 16
    EXPECT_EQ(game.platform.written[8].at(0, 0), 0xFF040402u);       // 128 ends at 2

    // Cleared so that FadeIn's nine writes are counted alone. Its first write sits eight steps
    // below the surface colour.
    game.platform.written.clear();
    FadeIn(s);
    ASSERT_EQ(game.platform.written.size(), 9u);
    EXPECT_FALSE(s.fadedout);
    EXPECT_EQ(game.platform.written[0].at(5, 5), 0xFF070700u);  // 255 - 8 * 31, 128 - 8 * 16
    EXPECT_EQ(game.platform.written[8].at(5, 5), 0xFFFFFF80u);
}

}  // namespace
}  // namespace ondrel::engine
