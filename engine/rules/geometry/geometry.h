#pragma once

// Scaling, depth order and text placement of the frame.

#include <cstdint>
#include <optional>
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

// A target on the surface, in 64 bits: a scaled picture of a hostile game may reach far past
// the int32 range. Right and bottom lie just past the last pixel.
struct WideBox {
    int64_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const WideBox&) const = default;
};

// Where a picture of w x h pixels of an instance at (x, y) with its hotspot and scale is drawn,
// room coordinates shifted by the view offset.
WideBox InstanceBox(const tobjrec& inst, int w, int h, int viewx, int viewy);

// The part of `source` stretched over `target` that shows on a surface of `width` x `height`
// pixels: the source pixels that reach the surface and the target they stretch over, which lies
// within a source pixel's stretched size of the surface, so the work of drawing it does not grow
// with the scale. Nothing when no pixel shows; a target wholly on the surface is kept as it is.
struct VisiblePart {
    Box source, target;
};
std::optional<VisiblePart> ClipToSurface(Box source, WideBox target, int width, int height);

// Keeps a text of width w (height h) on the window, 5 pixels from the edges.
int ClampTextX(const EngineState& s, int x, int w);
int ClampTextY(const EngineState& s, int y, int h);

}  // namespace ondrel::engine
