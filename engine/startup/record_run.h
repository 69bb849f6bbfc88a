#pragma once

#include "startup/command_line.h"
#include "state/engine_state.h"

namespace ondrel::engine {

// The windowed player writing what the player does into the input file `cl.record`, with the
// seed on its first line: frames run at 25 ms steps as in a headless run, so that
// `engine --headless --input FILE` replays the same game. The file is written when the run ends,
// also when it ends with an error. Returns the exit status; fatal conditions throw.
int RunRecording(EngineState& s, const CommandLine& cl);

}  // namespace ondrel::engine
