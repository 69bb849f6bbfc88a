#include "rules/walking/find_path.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "rules/geometry/geometry.h"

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
          // A cell is walkable only where its pixel (2cx, 2cy) lies inside the mask.
          walkcols_(std::min(cols_, (search.mask.width + 1) / 2)),
          walkrows_(std::min(rows_, (search.mask.height + 1) / 2)),
          cells_(search.grid) {
        cells_.assign(static_cast<std::size_t>(cols_) * rows_, 0);
    }
    // One unsigned compare per axis also refuses negative coordinates.
    bool Inside(Cell c) const {
        return static_cast<unsigned>(c.x) < static_cast<unsigned>(cols_) &&
               static_cast<unsigned>(c.y) < static_cast<unsigned>(rows_);
    }
    // Cells outside the grid count as never reached.
    uint32_t Value(Cell c) const { return Inside(c) ? cells_[Index(c)] : 0; }
    // For cells inside the grid.
    uint32_t& At(std::size_t index) { return cells_[index]; }
    bool Walkable(Cell c) const {
        return c.x < walkcols_ && c.y < walkrows_ &&
               mask_.pixels[static_cast<std::size_t>(2 * c.y) * mask_.width + 2 * c.x] == 1;
    }
    bool NeighbourReached(Cell c) const {
        for (Cell n : kNeighbours)
            if (Value(c + n) != 0) return true;
        return false;
    }
    std::size_t Index(Cell c) const { return static_cast<std::size_t>(c.y) * cols_ + c.x; }
    std::size_t Cells() const { return cells_.size(); }
    int Cols() const { return cols_; }
    int Rows() const { return rows_; }

  private:
    const Image& mask_;
    int cols_, rows_, walkcols_, walkrows_;
    std::vector<uint32_t>& cells_;
};

// Breadth-first from the start until a neighbour of the target is reached; false when every
// reachable cell has been visited first.
//
// The start cell is not marked and may lie outside the grid, so its neighbours are visited
// first. Every cell queued after it lies inside the grid: it is queued as x | y << 16 (grids,
// at most 2048 cells wide for the widest window, are far narrower than 65536 cells), its step
// being its grid value, and its neighbours are found by index. Each cell is queued at most once
// (the start cell possibly twice), so the queue is sized once and read and written by index. A
// reached cell is turned away before its mask pixel is read, and reaching the target is noticed
// when a cell next to it is marked.
bool Flood(Grid& grid, std::vector<uint32_t>& queue, Cell start, Cell target) {
    const std::size_t most = grid.Cells() + 2;
    if (queue.size() < most) queue.resize(most);
    std::size_t head = 0, tail = 0;
    bool reached = false;
    auto visit = [&](Cell c, std::size_t index, uint32_t step) {
        uint32_t& value = grid.At(index);
        if (value != 0 || !grid.Walkable(c)) return;
        value = step;
        queue[tail++] = static_cast<uint32_t>(c.x) | static_cast<uint32_t>(c.y) << 16;
        reached = reached || std::abs(c.x - target.x) + std::abs(c.y - target.y) == 1;
    };
    for (Cell n : kNeighbours)
        if (grid.Inside(start + n)) visit(start + n, grid.Index(start + n), 1);
    const int cols = grid.Cols(), rows = grid.Rows();
    while (true) {
        if (head == tail) return false;
        if (reached) return true;
        const uint32_t entry = queue[head++];
        const int x = static_cast<int>(entry & 0xFFFF), y = static_cast<int>(entry >> 16);
        const std::size_t i = grid.Index({x, y});
        const uint32_t step = grid.At(i) + 1;
        // Up, left, down, right, as kNeighbours.
        if (y > 0) visit({x, y - 1}, i - cols, step);
        if (x > 0) visit({x - 1, y}, i - 1, step);
        if (y + 1 < rows) visit({x, y + 1}, i + cols, step);
        if (x + 1 < cols) visit({x + 1, y}, i + 1, step);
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
    // The spacing depends on the row alone, and paths change rows seldom.
    std::optional<int> row;
    uint32_t every = 1;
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
        if (row != c.y) {
            row = c.y;
            const int spacing = search.every(2 * c.y);
            every = spacing == 0 ? 1 : static_cast<uint32_t>(std::abs(spacing));
        }
        if (v % every == 0) samples.push_back({2 * c.x, 2 * c.y});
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
    PathSearch search{
        s.walkmask,
        s.width(),
        s.height(),
        [&](int32_t y) {
            if (!walker.perspective) return static_cast<int>(walker.walkspeed);
            long double every =
                std::ceil(static_cast<long double>(ComputeScale(s, k, y)) * walker.walkspeed / 100);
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
