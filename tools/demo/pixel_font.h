#pragma once

#include <string_view>

#include "demo/canvas.h"

namespace ondrel::demo {

// Writes capital letters, digits and a little punctuation in a 5 x 7 pixel font, each pixel
// drawn as a `scale` x `scale` square. Other characters leave a gap.
void DrawPixelText(Canvas& canvas, int x, int y, std::string_view text, uint32_t color, int scale);

// The width that DrawPixelText takes for `text`.
int PixelTextWidth(std::string_view text, int scale);

}  // namespace ondrel::demo
