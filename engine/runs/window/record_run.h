#pragma once

#include "runs/start/command_line.h"
#include "state/engine_state.h"

namespace ondrel::engine {

// The windowed player writing what the player does into the input file `cl.record`, with the
// seed on its first line: frames run at 25 ms steps as in a headless run, so that
// `engine --headless --input FILE` replays the same game. The file is opened before the window
// (an unwritable path is refused first), each line is written as it happens, and the file takes
// its name when the run ends: at the window's close, on SIGTERM or SIGINT (exit status 128 +
// the signal), or with an error. Returns the exit status; fatal conditions throw.
int RunRecording(EngineState& s, const CommandLine& cl);

}  // namespace ondrel::engine
