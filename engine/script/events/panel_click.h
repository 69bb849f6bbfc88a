#pragma once

// Clicks on the inventory panel: taking a subject out of a cell, putting the held one in,
// swapping the two, or combining them into a third.

#include "state/engine_state.h"

namespace ondrel::engine {

// The mouse is on a visible pixel of the panel picture at the panel's place.
bool PanelHit(const EngineState& s);

// A left click on the panel.
void ClickPanel(EngineState& s);

}  // namespace ondrel::engine
