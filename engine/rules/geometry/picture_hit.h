#pragma once

// Whether a point falls on a visible part of a picture.

#include <cstdint>

#include "state/pictures.h"

namespace ondrel::engine {

// The point (x, y) of the picture, in its own pixels, is visible: the picture is not transparent
// or the pixel there differs from `transparentcolor` (0xRRGGBB). A point outside the image has no
// colour, so it differs from any.
bool VisibleAt(const Picture& pic, int x, int y, bool transparent, uint32_t transparentcolor);

}  // namespace ondrel::engine
