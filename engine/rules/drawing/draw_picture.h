#pragma once

#include "rules/geometry/geometry.h"
#include "state/engine_state.h"

namespace ondrel::engine {

// The picture's first pattern at its own size, top-left corner at (x, y).
void DrawPicture(EngineState& s, const Picture& pic, int x, int y);
// The picture's first pattern stretched into `target`, at opacity `alpha`; only the part on the
// surface is drawn.
void DrawPictureStretched(EngineState& s, const Picture& pic, WideBox target, uint8_t alpha);

}  // namespace ondrel::engine
