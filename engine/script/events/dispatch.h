#pragma once

// The player's mouse and keys turned into events: hovering, left and right clicks, script keys.

#include "state/engine_state.h"

namespace ondrel::engine {

// The instance of the current room under the mouse, -1 when none: among the instances whose
// picture (or external mask) has a visible pixel there, the one with the smallest depth, the
// lower index on equal depths.
int ObjectUnderCursor(EngineState& s);

// Raises "onmouseenter" of the instance the mouse came onto and "onmouseleave" of the one it
// left.
void UpdateHover(EngineState& s);

// One left click: a waiting hint, the open dialog, an object, the panel, a zone or the floor.
void HandleClick(EngineState& s);

// One right click: the held subject goes back into the first free cell that fits it.
void HandleRightClick(EngineState& s);

// Raises the "onkey" events of the current room's instances whose key is down, unless the game
// is frozen or a dialog is open.
void RaiseKeyEvents(EngineState& s);

}  // namespace ondrel::engine
