#include "rules/drawing/draw_picture.h"

#include <algorithm>

namespace ondrel::engine {

void DrawPictureStretched(EngineState& s, const Picture& pic, WideBox target, uint8_t alpha) {
    if (!pic.texture) return;
    const Box source{0, 0, std::min(pic.width, pic.image.width),
                     std::min(pic.height, pic.image.height)};
    // Only what shows is handed on: a stretch far past the surface would otherwise cost its
    // whole size in time and memory.
    if (std::optional<VisiblePart> part = ClipToSurface(source, target, s.width(), s.height()))
        s.platform->DrawTexture(*pic.texture, part->source, part->target, alpha);
}

void DrawPicture(EngineState& s, const Picture& pic, int x, int y) {
    DrawPictureStretched(s, pic, WideBox{x, y, int64_t{x} + pic.width, int64_t{y} + pic.height},
                         255);
}

}  // namespace ondrel::engine
