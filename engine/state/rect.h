#pragma once

#include <cstdint>

#include "ondrel/records.h"

namespace ondrel::engine {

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
    return Rect{zone.left + viewx, zone.top + viewy, zone.right + viewx, zone.bottom + viewy};
}

}  // namespace ondrel::engine
