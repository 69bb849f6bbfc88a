/*
 * Builds the save-slot thumbnail by taking the nearest screen pixel for each thumbnail pixel.
 */
#include "rules/drawing/thumbnail.h"

#include <algorithm>
#include <cmath>

namespace ondrel::engine {

namespace {

int SamplePosition(int size, int count, int i, int limit) {
    // For example, a 640-wide screen with w = 160 maps x = 3 to 640 / 160 * 3 = 12. The clamp
    // keeps positions inside the image when `size` exceeds it.
    const double at = std::nearbyint(static_cast<double>(size) / count * i);
    return std::clamp(static_cast<int>(at), 0, limit - 1);
}

}  // namespace

Image SampleThumbnail(const Image& screen, int width, int height, int w, int h) {
    if (w <= 0 || h <= 0 || screen.width <= 0 || screen.height <= 0) return Image{};
    // The product is formed in size_t, so large w and h cannot overflow int before the limit is
    // checked.
    if (static_cast<std::size_t>(w) * static_cast<std::size_t>(h) > kMaxPicturePixels)
        return Image{};
    Image thumb{w, h, std::vector<uint32_t>(static_cast<std::size_t>(w) * h)};
    for (int y = 0; y < h; ++y) {
        const int sy = SamplePosition(height, h, y, screen.height);
        for (int x = 0; x < w; ++x) {
            const int sx = SamplePosition(width, w, x, screen.width);
            // Every thumbnail pixel is made opaque, whatever alpha the screen pixel had.
            thumb.pixels[static_cast<std::size_t>(y) * w + x] = 0xFF000000u | screen.at(sx, sy);
        }
    }
    return thumb;
}

}  // namespace ondrel::engine
