#pragma once

// A few drawing primitives for the demo game's pictures, which are all drawn by code.

#include <cstdint>

#include "ondrel/png_image.h"

namespace ondrel::demo {

// 0xAARRGGBB; opaque unless the alpha byte says otherwise.
constexpr uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b) {
    return 0xFF000000u | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
}

class Canvas {
  public:
    Canvas(int width, int height, uint32_t fill);

    void Pixel(int x, int y, uint32_t color);
    void Rect(int x, int y, int w, int h, uint32_t color);
    void Ellipse(int cx, int cy, int rx, int ry, uint32_t color);
    void Line(int x1, int y1, int x2, int y2, uint32_t color, int thickness = 1);
    // Top to bottom from `top` to `bottom` colour over the rows y .. y+h-1.
    void VerticalGradient(int x, int y, int w, int h, uint32_t top, uint32_t bottom);
    // A filled polygon (even-odd rule), points as x0, y0, x1, y1, ...
    void Polygon(std::initializer_list<int> xy, uint32_t color);

    const Image& image() const { return image_; }
    Image& image() { return image_; }

  private:
    Image image_;
};

}  // namespace ondrel::demo
