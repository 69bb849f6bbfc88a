#pragma once

#include <string>

#include "state/engine_state.h"

namespace ondrel::engine {

// Rebuilds `rooms`, `roomlist` and `startroom` from "rooms.dat" in the working folder. Entries
// naming no object record are skipped.
void LoadRooms(EngineState& s);

// A new instance of object record `rec`: run-time fields set, variables cleared, and the owner's
// name written into parameter 5 of every action.
tobjrec MakeInstance(const tobjrec& rec, bool onpanel, int32_t x, int32_t y, int16_t scale);

}  // namespace ondrel::engine
