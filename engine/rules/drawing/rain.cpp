/*
 * Keeps the rain drops in EngineState: they are seeded at random, moved one step at a time and
 * drawn as short gray vertical streaks.
 */
#include "rules/drawing/rain.h"

namespace ondrel::engine {

void SeedRain(EngineState& s) {
    for (RainDrop& drop : s.raindrops) {
        drop.speed = RandomBelow(s, 2);
        drop.x = RandomBelow(s, s.width());
        drop.y = RandomBelow(s, s.width());  // the width for both, as the original seeds them
    }
}

void MoveRain(EngineState& s) {
    for (RainDrop& drop : s.raindrops) {
        // A drop with speed 0 falls 40 pixels per step, and any other speed falls 20.
        drop.y += drop.speed == 0 ? 40 : 20;
        if (drop.y >= s.width()) {
            drop.speed = RandomBelow(s, 2);
            drop.x = RandomBelow(s, s.width());
            drop.y = 0;
        }
    }
}

void DrawRain(EngineState& s) {
    for (const RainDrop& drop : s.raindrops) {
        // The streak is 12 pixels long minus the speed. Drops with speed 0 get a second line one
        // pixel to the right, which makes them look twice as wide.
        s.platform->DrawLine(drop.x, drop.y, drop.x, drop.y + 12 - drop.speed, kGray);
        if (drop.speed == 0)
            s.platform->DrawLine(drop.x + 1, drop.y, drop.x + 1, drop.y + 12 - drop.speed, kGray);
    }
}

}  // namespace ondrel::engine
