#pragma once

#include <string>

#include "state/engine_state.h"

namespace ondrel::engine {

// Writes `problem` to stderr the first time it comes up in a run; the game goes on.
void ReportOnce(EngineState& s, const std::string& problem);

}  // namespace ondrel::engine
