#pragma once

#include "runs/start/command_line.h"
#include "state/engine_state.h"

namespace ondrel::engine {

// A run without display: loads the game, plays frames 1..N at exactly 25 ms of game time each
// with the inputs of the input file, then writes the dump and the screenshot. Returns the exit
// status; fatal conditions throw.
int RunHeadless(EngineState& s, const CommandLine& cl);

// The surface as a PNG file.
void WriteScreenshot(EngineState& s, const std::string& path);
// The state dump as a JSON file.
void WriteDump(const EngineState& s, const std::string& path);

}  // namespace ondrel::engine
