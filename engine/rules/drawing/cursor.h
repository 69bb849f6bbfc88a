#pragma once

#include <string>

#include "state/engine_state.h"

namespace ondrel::engine {

// Loads the cursor `name` unless it is empty or already loaded; the cursor record is the last one
// with that name (unchanged when none has it).
void SetCursor(EngineState& s, const std::string& name);

// One 25 ms step of the cursor animation.
void AnimateCursor(EngineState& s);

// The current cursor picture at the mouse, less the cursor's hotspot.
void DrawCursor(EngineState& s);

}  // namespace ondrel::engine
