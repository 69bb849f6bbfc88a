/*
 * Draws a picture's texture through the platform, either at its own size or stretched to a box; a
 * picture with no texture draws nothing.
 */
#include "frame/draw_picture.h"

#include <algorithm>

namespace ondrel::engine {

void DrawPictureStretched(EngineState& s, const Picture& pic, Box target, uint8_t alpha) {
    if (!pic.texture) return;
    // The source is the smaller of the declared size and the image size.
    Box source{0, 0, std::min(pic.width, pic.image.width), std::min(pic.height, pic.image.height)};
    s.platform->DrawTexture(*pic.texture, source, target, alpha);
}

void DrawPicture(EngineState& s, const Picture& pic, int x, int y) {
    DrawPictureStretched(s, pic, Box{x, y, pic.width, pic.height}, 255);
}

}  // namespace ondrel::engine
