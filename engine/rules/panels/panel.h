#pragma once

// The inventory panel over the room: background, cells, panel objects, room caption and stats.

#include "state/engine_state.h"

namespace ondrel::engine {

// The cell under the mouse that would take or give a subject now: the last cell in index order
// whose rectangle holds the mouse, that holds a subject or is offered the held one, and that is
// at least as large as the cursor picture; -1 when none.
int HighlightedCell(const EngineState& s);

// The dialog picture under the panel, then the panel itself in game rooms.
void DrawPanel(EngineState& s);

}  // namespace ondrel::engine
