#pragma once

#include "runs/start/command_line.h"
#include "state/engine_state.h"

namespace ondrel::engine {

// The windowed player: start-up, the two loading steps, then frames until the window closes or
// the game ends. Returns the exit status; fatal conditions throw.
int RunWindow(EngineState& s, const CommandLine& cl);

}  // namespace ondrel::engine
