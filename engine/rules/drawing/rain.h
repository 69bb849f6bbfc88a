#pragma once

#include "state/engine_state.h"

namespace ondrel::engine {

// New random drops over the window, on room entry.
void SeedRain(EngineState& s);
// One 25 ms step: 40 pixels down at speed 0, 20 at speed 1; a drop that reaches the window width
// starts again at the top with a new speed and x.
void MoveRain(EngineState& s);
// Gray streaks in window coordinates.
void DrawRain(EngineState& s);

}  // namespace ondrel::engine
