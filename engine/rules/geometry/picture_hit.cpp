/*
 * Tests a point against a picture's pixel for clicks on partly transparent pictures.
 */
#include "rules/geometry/picture_hit.h"

namespace ondrel::engine {

bool VisibleAt(const Picture& pic, int x, int y, bool transparent, uint32_t transparentcolor) {
    if (!transparent) return true;
    if (x < 0 || y < 0 || x >= pic.image.width || y >= pic.image.height) return true;
    const uint32_t pixel = pic.image.pixels[static_cast<std::size_t>(y) * pic.image.width + x];
    // Only the colour bits are compared, so the pixel's alpha has no effect.
    return (pixel & 0xFFFFFFu) != transparentcolor;
}

}  // namespace ondrel::engine
