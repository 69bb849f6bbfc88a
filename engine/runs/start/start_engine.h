#pragma once

// From the command line to the first frame: the preferences, the window, the default cursor, and
// the two loading steps.

#include <cstdint>
#include <string>

#include "runs/start/command_line.h"
#include "state/engine_state.h"

namespace ondrel::engine {

inline constexpr const char* kLoadingText = "Building data structure...";

// Opens the package, reads "prefs.dat", opens the window and loads the default cursor.
// Throws FatalError for a missing parameter.
void StartEngine(EngineState& s, const CommandLine& cl);

// The first loading step: the loading text on a black surface.
void ShowLoadingText(EngineState& s);

// The second loading step: every table, room and picture of the game, and the first room.
// `now` is the clock the interpreter runs by.
void BuildGame(EngineState& s, const std::string& savesoverride, uint32_t now);

}  // namespace ondrel::engine
