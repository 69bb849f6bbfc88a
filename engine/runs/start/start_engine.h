#pragma once

// From the command line to the first frame: the preferences, the window, the default cursor, and
// the game built (the loading text shows in between).

#include <cstdint>
#include <string>

#include "runs/start/command_line.h"
#include "state/engine_state.h"

namespace ondrel::engine {

// Opens the package, reads "prefs.dat", opens the window and loads the default cursor.
// Throws FatalError for a missing parameter.
void StartEngine(EngineState& s, const CommandLine& cl);

// The second loading step, after ShowLoadingText: every table, room and picture of the game, and
// the first room. `now` is the clock the interpreter runs by.
void BuildGame(EngineState& s, const std::string& savesoverride, uint32_t now);

}  // namespace ondrel::engine
