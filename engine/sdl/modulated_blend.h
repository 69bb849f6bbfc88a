#pragma once

// Blending a picture with an alpha channel at a reduced opacity onto a surface, giving the same
// bytes as SDL's software blitter, several pixels at a time.

#include <cstdint>

namespace ondrel::engine {

// Blends `w` x `h` pixels of `source` (0xAARRGGBB, `sourcepitch` pixels a row) onto `target`
// (`targetpitch` pixels a row) at opacity `alpha` (below 255).
void BlendModulated(const uint32_t* source, int sourcepitch, uint32_t* target, int targetpitch,
                    int w, int h, uint8_t alpha);

}  // namespace ondrel::engine
