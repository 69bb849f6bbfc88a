#pragma once

// The small picture of the screen that a saved game shows in its slot.

#include "ondrel/png_image.h"

namespace ondrel::engine {

// A w x h picture of a screen `width` x `height`: pixel (x, y) is the screen pixel at
// (width / w * x, height / h * y), each rounded to the nearest integer (halves to even) and kept
// inside the screen. Opaque. Empty when w or h is not positive, the screen is empty, or the
// picture would exceed kMaxPicturePixels.
Image SampleThumbnail(const Image& screen, int width, int height, int w, int h);

}  // namespace ondrel::engine
