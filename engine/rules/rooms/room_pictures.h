#pragma once

#include "state/engine_state.h"

namespace ondrel::engine {

// The first picture of the room's background set becomes the background drawn.
void LoadBackground(EngineState& s, const troom& room);

// The raw values of the first picture of the room's walk mask; none when the set is empty.
void LoadWalkMask(EngineState& s, const troom& room);

}  // namespace ondrel::engine
