#pragma once

// The debug view (F10): the event-queue listing and the room list over the game, with the system
// cursor shown; a double click on a room name jumps there through an "ondebugmode" event.

#include <optional>

#include "state/engine_state.h"

namespace ondrel::engine {

// Rebuilds the listing from the queued events.
void BuildDebugListing(EngineState& s);

void ToggleDebugView(EngineState& s);
void DrawDebugView(EngineState& s);

// The room whose name lies under (x, y) in the room list, when the view is shown.
std::optional<int> DebugRoomAt(EngineState& s, int x, int y);

// The "ondebugmode" event that changes to `room` on its last named path.
teventrec DebugRoomEvent(const EngineState& s, int room);

// A double click at (x, y): raises the jump when it hits a room name while the game runs.
void DebugDoubleClick(EngineState& s, int x, int y);

}  // namespace ondrel::engine
