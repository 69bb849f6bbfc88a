#include "walking/find_path.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "frame/geometry.h"

namespace ondrel::engine {

namespace {

struct Cell {
    int x = 0, y = 0;
    Cell operator+(Cell o) const { return {x + o.x, y + o.y}; }
};

// Neighbour order: up, left, down, right.
constexpr Cell kNeighbours[4] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};

class Grid {
  public:
    Grid(const PathSearch& search)
        : mask_(search.mask),
          cols_(search.width / 2),
          rows_(search.height / 2),
          cells_(search.grid) {
        cells_.assign(static_cast<std::size_t>(cols_) * rows_, 0);
    }
    bool Inside(Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < cols_ && c.y < rows_; }
    // Cells outside the grid count as never reached.
    uint32_t Value(Cell c) const { return Inside(c) ? cells_[Index(c)] : 0; }
    void Mark(Cell c, uint32_t v) { cells_[Index(c)] = v; }
    bool Walkable(Cell c) const {
        const int px = 2 * c.x, py = 2 * c.y;
        return px < mask_.width && py < mask_.height && mask_.at(px, py) == 1;
    }
    bool NeighbourReached(Cell c) const {
        for (Cell n : kNeighbours)
            if (Value(c + n) != 0) return true;
        return false;
    }

  private:
    std::size_t Index(Cell c) const { return static_cast<std::size_t>(c.y) * cols_ + c.x; }
    const Image& mask_;
    int cols_, rows_;
    std::vector<uint32_t>& cells_;
};

// Breadth-first from the start until a neighbour of the target is reached; false when every
// reachable cell has been visited first. The queue keeps its taken entries behind a read index.
bool Flood(Grid& grid, std::vector<PathPoint>& queue, Cell start, Cell target) {
    queue.clear();
    queue.push_back({0, start.x, start.y});
    for (std::size_t head = 0;;) {
        const PathPoint e = queue[head++];
        for (Cell n : kNeighbours) {
            Cell c = Cell{e.x, e.y} + n;
            if (grid.Inside(c) && grid.Walkable(c) && grid.Value(c) == 0) {
                grid.Mark(c, e.step + 1);
                queue.push_back({e.step + 1, c.x, c.y});
            }
        }
        if (head == queue.size()) return false;
        if (grid.NeighbourReached(target)) return true;
    }
}

// The nearest reached cell around the requested target, ring by ring.
std::optional<Cell> RingSearch(const Grid& grid, Cell target, int rings) {
    for (int r = 1; r <= rings; ++r) {
        const int h = r / 2;
        const Cell offsets[16] = {{0, -2 * r}, {2 * r, 0}, {0, 2 * r}, {-2 * r, 0}, {r, -r}, {r, r},
                                  {-r, r},     {-r, -r},   {h, -r},    {r, -h},     {r, h},  {h, r},
                                  {-h, r},     {-r, h},    {-r, -h},   {-h, -r}};
        for (Cell off : offsets) {
            Cell c = target + off;
            if (grid.Inside(c) && grid.Value(c) != 0) return c;
        }
    }
    return std::nullopt;
}

// Walks back from the target down the step values, sampling every few cells; the samples come
// nearest-the-target first.
std::vector<std::array<int32_t, 2>> BackTrace(const Grid& grid, const PathSearch& search,
                                              Cell target) {
    uint32_t d = 0;
    for (Cell n : kNeighbours)
        if (uint32_t v = grid.Value(target + n); v != 0) d = v;
    std::vector<std::array<int32_t, 2>> samples;
    Cell c = target, previous{0, 0};
    for (uint32_t v = d; v >= 1; --v) {
        const Cell moves[5] = {previous, kNeighbours[0], kNeighbours[1], kNeighbours[2],
                               kNeighbours[3]};
        for (Cell move : moves) {
            if (grid.Value(c + move) == v) {
                c = c + move;
                previous = move;
                break;
            }
        }
        int every = search.every(2 * c.y);
        if (every == 0) every = 1;
        if (v % static_cast<uint32_t>(std::abs(every)) == 0) samples.push_back({2 * c.x, 2 * c.y});
    }
    return samples;
}

}  // namespace

PathResult SearchPath(const PathSearch& search, int32_t fromx, int32_t fromy, int32_t tox,
                      int32_t toy) {
    Grid grid(search);
    const Cell requested{tox / 2, toy / 2};
    Cell target = requested;
    bool traced = Flood(grid, search.queue, Cell{fromx / 2, fromy / 2}, target);
    if (!traced) {
        std::optional<Cell> nearest = RingSearch(grid, requested, search.width);
        if (!nearest) return PathResult{{{fromx, fromy}}, fromx, fromy};
        target = *nearest;
        // A cell whose only reached neighbour is the unmarked start cell has nothing to trace
        // back through: the walk then goes straight to it.
        traced = grid.NeighbourReached(target);
    }
    const std::array<int32_t, 2> end{2 * target.x, 2 * target.y};
    std::vector<std::array<int32_t, 2>> points;
    if (traced) points = BackTrace(grid, search, target);
    if (points.empty()) {
        points.push_back(end);  // no sample: the path is the target alone
    } else {
        // The sample nearest the target makes way for the start; the target closes the path.
        points[0] = {fromx, fromy};
        std::reverse(points.begin() + 1, points.end());
        points.push_back(end);
    }
    return PathResult{std::move(points), 2 * target.x, 2 * target.y};
}

void FindPath(EngineState& s, int k, int32_t fromx, int32_t fromy, int32_t tox, int32_t toy) {
    const tobjrec& walker = s.room().objects[k];
    PathSearch search{s.walkmask,
                      s.width(),
                      s.height(),
                      [&](int32_t y) {
                          if (!walker.perspective) return static_cast<int>(walker.walkspeed);
                          long double every =
                              std::ceil(ComputeScale(s, k, y) * walker.walkspeed / 100.0L);
                          return static_cast<int>(std::clamp(every, -1e9L, 1e9L));
                      },
                      s.searchgrid,
                      s.searchqueue};
    PathResult result = SearchPath(search, fromx, fromy, tox, toy);
    s.pathpoints.clear();
    for (const auto& [x, y] : result.points) s.pathpoints.push_back({0, x, y});
    s.pathlen = static_cast<int32_t>(result.points.size()) - 1;
    s.hero.walktox = result.walktox;
    s.hero.walktoy = result.walktoy;
}

}  // namespace ondrel::engine
