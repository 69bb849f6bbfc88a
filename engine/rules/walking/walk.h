#pragma once

// The one walk in progress: a character of the current room moving one path point per 25 ms.

#include <string>

#include "state/engine_state.h"

namespace ondrel::engine {

// Starts instance k walking to (tox, toy); `dir` is the facing at the end ("<nochange>",
// "<left>", "<right>", "<up>", "<down>").
void StartWalk(EngineState& s, int k, int32_t tox, int32_t toy, const std::string& dir);

// One step of the walk: the next point with the matching walk sprite, or the end of the walk.
void WalkStep(EngineState& s);

// Ends the walk where it is.
void StopWalk(EngineState& s);

// Depth of every border-mode instance from the main character's y.
void UpdateBorderDepths(troom& room);

}  // namespace ondrel::engine
