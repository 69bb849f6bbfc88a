#pragma once

#include "state/engine_state.h"

namespace ondrel::engine {

// Composes one frame on the back surface (no present).
void RenderFrame(EngineState& s);

// Instance k of the current room at its position, scale and opacity.
void DrawInstance(EngineState& s, int k);
// The room's (panel's) drawable instances, deepest first.
void DrawRoomObjects(EngineState& s);
void DrawPanelObjects(EngineState& s);

// The cursor for the mouse position: the default one, a zone's, or the hovered object's.
void ChooseCursor(EngineState& s);

}  // namespace ondrel::engine
