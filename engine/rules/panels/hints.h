#pragma once

// Hint texts of objects and captions of zones under the mouse.

#include <array>
#include <string>
#include <vector>

#include "state/engine_state.h"

namespace ondrel::engine {

// The lines of a hint: split at every "#", empty parts kept.
std::vector<std::string> HintLines(const std::string& hint);

// Where line n (1 = first) of `lines` lines of the instance's hint starts, before it is kept on
// the window: centred on the hint point, the lines stacked upwards 20 pixels apart, the last one
// 20 pixels above the point. Only the vertical offset of the hint point follows the scale.
std::array<int, 2> HintLinePlace(const tobjrec& inst, int viewx, int viewy, int lines, int n,
                                 int width);

// The hints of hovered instances and of instances showing one, then the captions of the zones
// under the mouse, as the preferences allow.
void DrawHints(EngineState& s);

}  // namespace ondrel::engine
