#pragma once

// Blocking fades to and from black over the last frame drawn.

#include <cstdint>

#include "state/engine_state.h"

namespace ondrel::engine {

// A colour channel darkened by step i: c - i * (c div 8).
constexpr uint8_t DarkenChannel(uint8_t c, int i) {
    return static_cast<uint8_t>(c - i * (c / 8));
}
// The same for each channel of a 0xRRGGBB pixel.
uint32_t DarkenPixel(uint32_t rgb, int i);

// Nine steps, each darkening the previous one further; then `fadedout`.
void FadeOut(EngineState& s);
// Redraws the room and brightens it in nine steps from the eighth darkening to the full frame.
void FadeIn(EngineState& s);

}  // namespace ondrel::engine
