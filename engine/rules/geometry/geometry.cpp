#include "rules/geometry/geometry.h"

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
    if (y == maxy || maxy == miny) {
        size = hi;
    } else {
        long double band = static_cast<long double>(maxy) - miny;
        long double ratio = band / (static_cast<long double>(maxy) - y);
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
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return instances[a].depth > instances[b].depth; });
    return order;
}

WideBox InstanceBox(const tobjrec& inst, int w, int h, int viewx, int viewy) {
    const long double scale = inst.scale;
    const int64_t left = int64_t{inst.x} + viewx - Nearest(inst.hotspotx * scale / 100);
    const int64_t top = int64_t{inst.y} + viewy - Nearest(inst.hotspoty * scale / 100);
    const int64_t right = Nearest(w * scale / 100) + left;
    const int64_t bottom = Nearest(h * scale / 100) + top;
    return WideBox{left, top, right, bottom};
}

namespace {

struct AxisPart {
    int from = 0, to = 0;        // source pixels [from, to)
    int64_t start = 0, end = 0;  // where they stretch to
};

// One axis of ClipToSurface: `length` source pixels stretched over [start, end).
std::optional<AxisPart> VisibleAxis(int length, int64_t start, int64_t end, int limit) {
    if (length <= 0 || end <= start || end <= 0 || start >= limit) return std::nullopt;
    if (start >= 0 && end <= limit) return AxisPart{0, length, start, end};
    const long double span = static_cast<long double>(end - start);
    const long double perpixel = span / length;
    // The source pixels under the first and the last surface pixel, and the span of them.
    int from = start < 0 ? static_cast<int>(std::floor(-start / perpixel)) : 0;
    int to = end > limit ? static_cast<int>(std::ceil((limit - start) / perpixel)) : length;
    from = std::clamp(from, 0, length - 1);
    to = std::clamp(to, from + 1, length);
    return AxisPart{from, to, start + std::llround(from * perpixel),
                    start + std::llround(to * perpixel)};
}

}  // namespace

std::optional<VisiblePart> ClipToSurface(Box source, WideBox target, int width, int height) {
    const std::optional<AxisPart> x = VisibleAxis(source.w, target.left, target.right, width);
    const std::optional<AxisPart> y = VisibleAxis(source.h, target.top, target.bottom, height);
    if (!x || !y) return std::nullopt;
    // Within a stretched source pixel of the surface: small for any scale an instance can have.
    return VisiblePart{
        Box{source.x + x->from, source.y + y->from, x->to - x->from, y->to - y->from},
        Box{Saturated(x->start), Saturated(y->start), Saturated(x->end - x->start),
            Saturated(y->end - y->start)}};
}

int ClampTextX(const EngineState& s, int x, int w) {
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
