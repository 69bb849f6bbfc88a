#pragma once

// Scaling, depth order and text placement of the frame.

#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "state/engine_state.h"

namespace ondrel::engine {

// The nearest integer, halves to the even neighbour.
int Nearest(long double v);

// Size in percent at room y `y` on the room's miny..maxy band, from lo at miny to hi at maxy,
// clamped to hi and then to lo. A band of no height gives hi.
int ScaleOnBand(int32_t miny, int32_t maxy, int hi, int lo, int32_t y);

// ScaleOnBand with the current room's band: the room's sizes for the main-character slot (k = 0),
// the instance's own sizes for the others.
int ComputeScale(const EngineState& s, int k, int32_t y);

// Instance indices by depth, larger depth first, index order among equal depths.
std::vector<int> SortByDepth(const std::vector<tobjrec>& instances);

// Where a picture of w x h pixels of an instance at (x, y) with its hotspot and scale is drawn,
// room coordinates shifted by the view offset.
Box InstanceBox(const tobjrec& inst, int w, int h, int viewx, int viewy);

// Keeps a text of width w (height h) on the window, 5 pixels from the edges.
int ClampTextX(const EngineState& s, int x, int w);
int ClampTextY(const EngineState& s, int y, int h);

}  // namespace ondrel::engine
