#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "ondrel/records.h"

namespace ondrel::engine {

// Sums of coordinates from a package or a slot are taken in 64 bits and held to the int32
// range, so that no value a game stores can overflow them.
inline int32_t Saturated(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// A rectangle whose four edges all belong to it, as every mouse test of the player takes it.
struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;

    bool Contains(int32_t x, int32_t y) const {
        return left <= x && x <= right && top <= y && y <= bottom;
    }
    bool operator==(const Rect&) const = default;
};

// A zone's rectangle where it is drawn, the room being shifted by the view offset.
inline Rect ZoneOnScreen(const tzonerec& zone, int32_t viewx, int32_t viewy) {
    return Rect{Saturated(int64_t{zone.left} + viewx), Saturated(int64_t{zone.top} + viewy),
                Saturated(int64_t{zone.right} + viewx), Saturated(int64_t{zone.bottom} + viewy)};
}

}  // namespace ondrel::engine
