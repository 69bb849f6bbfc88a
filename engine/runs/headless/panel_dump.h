#pragma once

#include <nlohmann/json.hpp>

#include "state/engine_state.h"

namespace ondrel::engine {

// The cells, the cursor and the dialog's click targets as the dump shows them.
void DumpPanels(const EngineState& s, nlohmann::json& dump);

}  // namespace ondrel::engine
