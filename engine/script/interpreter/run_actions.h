#pragma once

// The queued events' actions, run once per 25 ms step: each slot from its first remaining action
// until an action holds it, then the slots whose actions are all consumed are freed.

#include "ondrel/records.h"
#include "script/interpreter/game_flow.h"
#include "state/engine_state.h"

namespace ondrel::engine {

inline constexpr int kActionSlots = 20;

// Runs every queued event as far as it goes this step, then frees the finished slots. Commands
// that enter rooms, start a new game or use slots go through `flow`.
void RunActions(EngineState& s, GameFlow& flow);

// What a false condition at `pos` does: the following "begin".."end" block, or else the one
// following action, is consumed.
void SkipNext(EngineState& s, int slot, int pos);

// Consumes the actions from `start` up to the "end" that closes the block opened there (nested
// blocks included); without that "end", up to the last position.
void SkipBlock(EngineState& s, int slot, int start);

}  // namespace ondrel::engine
