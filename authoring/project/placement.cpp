#include "project/placement.h"

#include <cmath>

namespace ondrel::editor {

namespace {

// Halves go to the even neighbour in the default rounding mode.
int Nearest(double v) {
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

PlacedRect PlacedObjectRect(int x, int y, int size, int hotspotx, int hotspoty, int width,
                            int height) {
    double s = size / 100.0;
    PlacedRect r;
    r.left = x - Nearest(hotspotx * s);
    r.top = y - Nearest(hotspoty * s);
    r.right = Nearest((width - 1) * s + r.left);
    r.bottom = Nearest((height - 1) * s + r.top);
    return r;
}

}  // namespace ondrel::editor
