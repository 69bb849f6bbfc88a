/*
 * Canvas owns one Image and paints filled shapes into it. Every shape is broken down into Rect
 * calls or single Pixel calls, and Pixel drops writes outside the image, so shapes may overhang
 * the edges. Colours are stored as given with no blending, so each shape fully replaces what lies
 * under it.
 */
#include "demo/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace ondrel::demo {

Canvas::Canvas(int width, int height, uint32_t fill) {
    image_.width = width;
    image_.height = height;
    // Pixels are kept row by row, index y*width + x, all set to the fill colour.
    image_.pixels.assign(static_cast<std::size_t>(width) * height, fill);
}

void Canvas::Pixel(int x, int y, uint32_t color) {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
    image_.pixels[static_cast<std::size_t>(y) * image_.width + x] = color;
}

// A width or height of 0 or less draws nothing.
void Canvas::Rect(int x, int y, int w, int h, uint32_t color) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Pixel(i, j, color);
}

void Canvas::Ellipse(int cx, int cy, int rx, int ry, uint32_t color) {
    for (int j = -ry; j <= ry; ++j)
        for (int i = -rx; i <= rx; ++i)
            if (double(i) * i * ry * ry + double(j) * j * rx * rx <= double(rx) * rx * ry * ry)
                Pixel(cx + i, cy + j, color);
}

void Canvas::Line(int x1, int y1, int x2, int y2, uint32_t color, int thickness) {
    // The longer axis sets the step count, so each step moves at most one pixel on either axis; a
    // zero-length line stamps one square.
    int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int s = 0; s <= steps; ++s) {
        int x = steps ? x1 + (x2 - x1) * s / steps : x1;
        int y = steps ? y1 + (y2 - y1) * s / steps : y1;
        // Each point stamps a square centred on it: thickness 4 covers x-2..x+1.
        Rect(x - thickness / 2, y - thickness / 2, thickness, thickness, color);
    }
}

// Each row mixes every channel linearly; dividing by h-1 makes the first row exactly top and the
// last exactly bottom (h = 170: row 169 gives 90 + 100*169/169 = 190). Rgb forces the alpha to
// 0xFF.
void Canvas::VerticalGradient(int x, int y, int w, int h, uint32_t top, uint32_t bottom) {
    auto channel = [](uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
    for (int j = 0; j < h; ++j) {
        auto mix = [&](int shift) {
            int a = channel(top, shift), b = channel(bottom, shift);
            return static_cast<uint8_t>(a + (b - a) * j / std::max(1, h - 1));
        };
        Rect(x, y + j, w, 1, Rgb(mix(16), mix(8), mix(0)));
    }
}

void Canvas::Polygon(std::initializer_list<int> xy, uint32_t color) {
    std::vector<int> p(xy);
    // An odd trailing coordinate is ignored.
    const std::size_t n = p.size() / 2;
    int miny = image_.height, maxy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        miny = std::min(miny, p[2 * i + 1]);
        maxy = std::max(maxy, p[2 * i + 1]);
    }
    // Only rows that lie both inside the image and within the polygon's height are scanned.
    for (int y = std::max(0, miny); y <= std::min(maxy, image_.height - 1); ++y) {
        std::vector<double> xs;
        for (std::size_t i = 0; i < n; ++i) {
            double xa = p[2 * i], ya = p[2 * i + 1];
            double xb = p[2 * ((i + 1) % n)], yb = p[2 * ((i + 1) % n) + 1];
            // An edge counts for a row when one end lies on or above it and the other below, so a
            // vertex shared by two edges is counted once and flat edges never.
            if ((ya <= y && yb > y) || (yb <= y && ya > y))
                xs.push_back(xa + (y - ya) * (xb - xa) / (yb - ya));
        }
        std::sort(xs.begin(), xs.end());
        // Sorted crossings are filled pairwise, from the rounded-up left crossing to the truncated
        // right one.
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2)
            for (int x = static_cast<int>(std::ceil(xs[k])); x <= static_cast<int>(xs[k + 1]); ++x)
                Pixel(x, y, color);
    }
}

}  // namespace ondrel::demo
