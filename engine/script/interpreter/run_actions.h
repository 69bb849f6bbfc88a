#pragma once

// The queued events' actions, run once per 25 ms step: each slot from its first remaining action
// until an action holds it, then the slots whose actions are all consumed are freed.

#include "ondrel/records.h"
#include "state/engine_state.h"

namespace ondrel::engine {

inline constexpr int kActionSlots = 20;

// Runs every queued event as far as it goes this step, then frees the finished slots.
void RunActions(EngineState& s);

// "<self>" in `str1` becomes the owner's name kept in `str5`.
void ResolveSelf(tactionrec& action);

// What a false condition at `pos` does: the following "begin".."end" block, or else the one
// following action, is consumed.
void SkipNext(EngineState& s, int slot, int pos);

// Consumes the actions from `start` up to the "end" that closes the block opened there (nested
// blocks included); without that "end", up to the last position.
void SkipBlock(EngineState& s, int slot, int start);

}  // namespace ondrel::engine
