// playsnd in a headless run: the object's wave set, the named wave, a missing name reported once.

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "player_run.h"

namespace ondrel::engine {
namespace {

class ObjectSound : public test::PlayerRun {};

TEST_F(ObjectSound, TheNamedWaveOfTheObjectsSetPlaysAndAMissingOneIsReportedOnce) {
    test::GameBuilder g;
    g.prefs.mainchar = "hero";
    tobjrec& hero = g.AddObject("hero", "character");
    teventrec& ring = hero.events.Edit(0);
    ring.event = "onkey";
    ring.num1 = kKeySpace;
    // Positions 0 and 2 ask for "dong" and position 1 for "ding", all from the bell's wave set.
    for (int p : {0, 1, 2}) {
        ring.actions.Edit(p).command = "playsnd";
        ring.actions.Edit(p).str1 = "bell";
        ring.actions.Edit(p).str2 = p == 1 ? "ding" : "dong";
    }
    g.AddObject("bell");
    // The bell's set holds only "ding", so exactly one sound plays. The two "dong" requests report
    // one error line between them.
    g.AddWaves("objects\\bell\\waves.dxw", WaveSet{{{"ding", test::SilentWave()}}});
    test::GameBuilder::Place(g.AddRoom("hall"), "hero", 300, 200);
    const auto dump = Play(g, "2 key space\n", 4);
    ASSERT_EQ(dump["sounds"].size(), 1u);
    EXPECT_EQ(dump["sounds"][0]["set"], "objects\\bell\\waves.dxw");
    EXPECT_EQ(dump["sounds"][0]["name"], "ding");
    EXPECT_EQ(last.errors, "engine: objects\\bell\\waves.dxw: no wave \"dong\"\n");
}

}  // namespace
}  // namespace ondrel::engine
