#pragma once

#include <string>

#include "state/engine_state.h"

namespace ondrel::engine {

// Rebuilds `rooms`, `roomlist` and `startroom` from the bytes of "rooms.dat" (`roomsfile`).
// Entries naming no object record are skipped.
void LoadRooms(EngineState& s);

}  // namespace ondrel::engine
