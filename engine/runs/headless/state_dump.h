#pragma once

#include <nlohmann/json.hpp>

#include "state/engine_state.h"

namespace ondrel::engine {

// The engine state as JSON, for headless runs and their tests.
nlohmann::json DumpState(const EngineState& s);

}  // namespace ondrel::engine
