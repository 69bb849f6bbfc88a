#pragma once

// Questions about what is already queued, so that a click does not queue the same event twice.

#include <string>

#include "state/engine_state.h"

namespace ondrel::engine {

// A queued event `word` raised by instance or zone `num5`.
bool IsQueued(const EngineState& s, const std::string& word, int num5);

// A queued "onusewith" for `subject` (it still needs the subject on the cursor).
bool IsUseWithQueued(const EngineState& s, const std::string& subject);

}  // namespace ondrel::engine
