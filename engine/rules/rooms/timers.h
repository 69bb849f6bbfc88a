#pragma once

#include "state/engine_state.h"

namespace ondrel::engine {

// Sets up row i of the timers from the "ontimer" events of instance i of the current room.
void SetupTimers(EngineState& s, int i);

}  // namespace ondrel::engine
