#pragma once

#include <cstdint>
#include <functional>

#include "platform/platform.h"
#include "state/engine_state.h"

namespace ondrel::engine {

// One 25 ms step of the game: rain, the debug listing, keys, hint clocks and animation, timers,
// the queued actions, the cursor animation and the walk.
void RunScripts(EngineState& s);

// One frame: the step above when 25 ms have passed on `now`, the input poll (`poll` reads the
// keys and buttons), clicks, hover, drawing and present.
void FrameTick(EngineState& s, uint32_t now, const std::function<InputState()>& poll);

}  // namespace ondrel::engine
