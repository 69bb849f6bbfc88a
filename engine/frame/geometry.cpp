/*
 * Screen geometry: rounding, scaling by y on the room's band, depth order, instance boxes and text
 * clamping. The arithmetic runs in long double and goes through Nearest, so huge inputs saturate
 * at the int range.
 */
#include "frame/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace ondrel::engine {

int Nearest(long double v) {
    // nearbyint follows the rounding mode; the default mode rounds halves to even. Values past
    // the int range (from hostile sizes) are held at its ends.
    constexpr long double lo = std::numeric_limits<int>::min(),
                          hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::nearbyint(std::clamp(v, lo, hi)));
}

int ScaleOnBand(int32_t miny, int32_t maxy, int hi, int lo, int32_t y) {
    int size;
    // A flat band (maxy == miny) would divide by zero, so it gets the full size.
    if (y == maxy || maxy == miny) {
        size = hi;
    } else {
        long double band = static_cast<long double>(maxy) - miny;
        long double ratio = band / (static_cast<long double>(maxy) - y);
        // Example: miny 100, maxy 300, hi 100, lo 50, y 200. Then ratio = 200 / 100 = 2 and size =
        // 100 - 50 / 2 = 75. A y beyond maxy gives a negative ratio and a size above hi, which is
        // clamped below.
        size = Nearest(hi - (static_cast<long double>(hi) - lo) / ratio);
    }
    if (size > hi) size = hi;
    if (size < lo) size = lo;
    return size;
}

int ComputeScale(const EngineState& s, int k, int32_t y) {
    const troom& room = s.room();
    if (k == 0) return ScaleOnBand(room.miny, room.maxy, room.maxsize, room.minsize, y);
    const tobjrec& inst = room.objects[k];
    return ScaleOnBand(room.miny, room.maxy, inst.maxsize, inst.minsize, y);
}

std::vector<int> SortByDepth(const std::vector<tobjrec>& instances) {
    std::vector<int> order(instances.size());
    std::iota(order.begin(), order.end(), 0);
    // Higher depth first; stable_sort keeps equal depths in instance order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return instances[a].depth > instances[b].depth; });
    return order;
}

Box InstanceBox(const tobjrec& inst, int w, int h, int viewx, int viewy) {
    const long double scale = inst.scale;
    // Example: x 100, hotspotx 20, scale 50, viewx 0 gives left = 100 - 10 = 90. A width of 40
    // gives right = 20 + 90 = 110, so the box is 20 wide.
    int left = inst.x + viewx - Nearest(inst.hotspotx * scale / 100);
    int top = inst.y + viewy - Nearest(inst.hotspoty * scale / 100);
    int right = Nearest(w * scale / 100) + left;
    int bottom = Nearest(h * scale / 100) + top;
    return Box{left, top, right - left, bottom - top};
}

int ClampTextX(const EngineState& s, int x, int w) {
    // Keeps a 5-pixel margin. When the text is too wide for both margins, the right limit wins.
    int limit = s.width() - w - 5;
    if (x > limit) return limit;
    return x > 4 ? x : 5;
}

int ClampTextY(const EngineState& s, int y, int h) {
    int limit = s.height() - h - 5;
    if (y > limit) return limit;
    return y > 4 ? y : 5;
}

}  // namespace ondrel::engine
