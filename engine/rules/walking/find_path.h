#pragma once

// Path finding over the walk mask: a breadth-first search on a half-resolution grid (cell (cx, cy)
// is room pixel (2cx, 2cy), walkable where the mask's raw value is 1), then a back-trace from the
// target that keeps one point every few cells.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "ondrel/png_image.h"
#include "state/engine_state.h"

namespace ondrel::engine {

struct PathSearch {
    const Image& mask;
    int width = 0, height = 0;  // the window's; the grid is width/2 x height/2
    // Spacing of the samples at room y; 0 counts as 1.
    std::function<int(int32_t y)> every;
    // Scratch buffers, reused between searches.
    std::vector<uint32_t>& grid;
    std::vector<uint32_t>& queue;
};

struct PathResult {
    std::vector<std::array<int32_t, 2>> points;  // room pixels, start first
    int32_t walktox = 0, walktoy = 0;            // the target actually used
};

PathResult SearchPath(const PathSearch& search, int32_t fromx, int32_t fromy, int32_t tox,
                      int32_t toy);

// Fills the path state for instance k of the current room, and may move the walk target to the
// nearest reachable point.
void FindPath(EngineState& s, int k, int32_t fromx, int32_t fromy, int32_t tox, int32_t toy);

}  // namespace ondrel::engine
