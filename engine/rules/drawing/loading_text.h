#pragma once

#include "state/engine_state.h"

namespace ondrel::engine {

inline constexpr const char* kLoadingText = "Building data structure...";

// The first loading step: the loading text on a black surface.
void ShowLoadingText(EngineState& s);

}  // namespace ondrel::engine
