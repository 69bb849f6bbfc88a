// FindPath on a 1024 x 768 walk mask (open ground, a maze, a target walled in), against two
// searches written here over the same half-resolution grid and timed in the same run:
// - a minimal breadth-first search (ring queue, step counts, walk back from the target);
// - the search with a queue whose front removal shifts the rest up, to show what that costs.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "cpu_time.h"
#include "rules/walking/find_path.h"

namespace ondrel::engine {
namespace {

constexpr int kWidth = 1024, kHeight = 768, kCols = kWidth / 2, kRows = kHeight / 2;
constexpr int kWalkSpeed = 4;

struct Point {
    int x = 0, y = 0;
};

struct Scene {
    std::string name;
    Image mask;  // raw values: 1 walkable
    Point from, to;
};

Image Open() {
    return Image{kWidth, kHeight, std::vector<uint32_t>(std::size_t{kWidth} * kHeight, 1)};
}

void Block(Image& mask, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) mask.pixels[static_cast<std::size_t>(y) * kWidth + x] = 0;
}

// Walls across the room every 32 pixels, with a gap at alternating ends: the route snakes
// through 23 corridors and the search floods nearly every cell.
Image Maze() {
    Image mask = Open();
    for (int wall = 1; wall * 32 < kHeight; ++wall) {
        const int y = wall * 32;
        if (wall % 2 == 1)
            Block(mask, 0, y, kWidth - 32, y + 4);
        else
            Block(mask, 32, y, kWidth, y + 4);
    }
    return mask;
}

// The target stands in a walled box: the search floods all it can reach, then looks around the
// target ring by ring.
Image WalledTarget() {
    Image mask = Open();
    Block(mask, 860, 620, 940, 700);
    mask.pixels[std::size_t{660} * kWidth + 900] = 1;
    return mask;
}

const std::vector<Scene>& Scenes() {
    static const std::vector<Scene> scenes = {
        {"open", Open(), {20, 20}, {1000, 740}},
        {"maze", Maze(), {20, 10}, {20, 750}},
        {"unreachable", WalledTarget(), {20, 20}, {900, 660}},
    };
    return scenes;
}

struct Walk {
    explicit Walk(const Scene& scene) {
        s.prefs.width = kWidth;
        s.prefs.height = kHeight;
        s.walkmask = scene.mask;
        s.rooms.emplace_back().objects.emplace_back().walkspeed = kWalkSpeed;
    }
    void Find(const Scene& scene) {
        FindPath(s, 0, scene.from.x, scene.from.y, scene.to.x, scene.to.y);
    }
    EngineState s;
};

bool Walkable(const Image& mask, int cx, int cy) {
    return mask.pixels[static_cast<std::size_t>(2 * cy) * kWidth + 2 * cx] == 1;
}

constexpr int kDx[4] = {0, -1, 0, 1}, kDy[4] = {-1, 0, 1, 0};

// The minimal search: flood from the start until the target is reached, then walk back down the
// step counts. Returns the path's length in cells (0 when the target cannot be reached).
struct Bfs {
    std::vector<uint32_t> steps = std::vector<uint32_t>(std::size_t{kCols} * kRows);
    std::vector<uint32_t> ring = std::vector<uint32_t>(std::size_t{kCols} * kRows);
    std::vector<Point> path;

    std::size_t Search(const Image& mask, Point from, Point to) {
        std::fill(steps.begin(), steps.end(), 0);
        const uint32_t start = static_cast<uint32_t>(from.y / 2 * kCols + from.x / 2);
        const uint32_t target = static_cast<uint32_t>(to.y / 2 * kCols + to.x / 2);
        std::size_t head = 0, tail = 0;
        ring[tail++] = start;
        steps[start] = 1;
        while (head != tail && steps[target] == 0) {
            const uint32_t c = ring[head++];
            const int cx = static_cast<int>(c % kCols), cy = static_cast<int>(c / kCols);
            for (int d = 0; d < 4; ++d) {
                const int nx = cx + kDx[d], ny = cy + kDy[d];
                if (nx < 0 || ny < 0 || nx >= kCols || ny >= kRows) continue;
                const uint32_t n = static_cast<uint32_t>(ny * kCols + nx);
                if (steps[n] != 0 || !Walkable(mask, nx, ny)) continue;
                steps[n] = steps[c] + 1;
                ring[tail++] = n;
            }
        }
        path.clear();
        if (steps[target] == 0) return 0;
        for (uint32_t c = target;;) {
            path.push_back({2 * static_cast<int>(c % kCols), 2 * static_cast<int>(c / kCols)});
            if (steps[c] == 1) break;
            const int cx = static_cast<int>(c % kCols), cy = static_cast<int>(c / kCols);
            for (int d = 0; d < 4; ++d) {
                const int nx = cx + kDx[d], ny = cy + kDy[d];
                if (nx < 0 || ny < 0 || nx >= kCols || ny >= kRows) continue;
                const uint32_t n = static_cast<uint32_t>(ny * kCols + nx);
                if (steps[n] == steps[c] - 1) {
                    c = n;
                    break;
                }
            }
        }
        return path.size();
    }
};

// FindPath's search step for step, but its queue drops the front by shifting the rest up.
// Returns the path points, which must equal FindPath's.
struct ShiftingSearch {
    std::vector<uint32_t> grid = std::vector<uint32_t>(std::size_t{kCols} * kRows);
    std::vector<PathPoint> queue;

    uint32_t Value(int cx, int cy) const {
        if (cx < 0 || cy < 0 || cx >= kCols || cy >= kRows) return 0;
        return grid[static_cast<std::size_t>(cy) * kCols + cx];
    }
    bool NeighbourReached(Point t) const {
        for (int d = 0; d < 4; ++d)
            if (Value(t.x + kDx[d], t.y + kDy[d]) != 0) return true;
        return false;
    }

    std::vector<PathPoint> Search(const Image& mask, Point from, Point to) {
        std::fill(grid.begin(), grid.end(), 0);
        Point target{to.x / 2, to.y / 2};
        queue.assign(1, {0, from.x / 2, from.y / 2});
        bool traced = false;
        for (;;) {
            const PathPoint e = queue.front();
            queue.erase(queue.begin());
            for (int d = 0; d < 4; ++d) {
                const int nx = e.x + kDx[d], ny = e.y + kDy[d];
                if (nx < 0 || ny < 0 || nx >= kCols || ny >= kRows) continue;
                if (!Walkable(mask, nx, ny) || Value(nx, ny) != 0) continue;
                grid[static_cast<std::size_t>(ny) * kCols + nx] = e.step + 1;
                queue.push_back({e.step + 1, nx, ny});
            }
            if (queue.empty()) break;
            if (NeighbourReached(target)) {
                traced = true;
                break;
            }
        }
        if (!traced) {
            bool found = false;
            for (int r = 1; r <= kWidth && !found; ++r) {
                const int h = r / 2;
                const Point offsets[16] = {{0, -2 * r}, {2 * r, 0}, {0, 2 * r}, {-2 * r, 0},
                                           {r, -r},     {r, r},     {-r, r},    {-r, -r},
                                           {h, -r},     {r, -h},    {r, h},     {h, r},
                                           {-h, r},     {-r, h},    {-r, -h},   {-h, -r}};
                for (Point off : offsets) {
                    const Point c{to.x / 2 + off.x, to.y / 2 + off.y};
                    if (Value(c.x, c.y) != 0) {
                        target = c;
                        found = true;
                        break;
                    }
                }
            }
            if (!found) return {{0, from.x, from.y}};
            traced = NeighbourReached(target);
        }
        std::vector<PathPoint> points;
        if (traced) {
            uint32_t v = 0;
            for (int d = 0; d < 4; ++d)
                if (uint32_t n = Value(target.x + kDx[d], target.y + kDy[d]); n != 0) v = n;
            Point c = target, previous{0, 0};
            for (; v >= 1; --v) {
                const Point moves[5] = {previous, {0, -1}, {-1, 0}, {0, 1}, {1, 0}};
                for (Point m : moves) {
                    if (Value(c.x + m.x, c.y + m.y) == v) {
                        c = {c.x + m.x, c.y + m.y};
                        previous = m;
                        break;
                    }
                }
                if (v % kWalkSpeed == 0) points.push_back({0, 2 * c.x, 2 * c.y});
            }
        }
        if (points.empty()) return {{0, 2 * target.x, 2 * target.y}};
        points[0] = {0, from.x, from.y};
        std::reverse(points.begin() + 1, points.end());
        points.push_back({0, 2 * target.x, 2 * target.y});
        return points;
    }
};

bool SamePoints(const std::vector<PathPoint>& a, const std::vector<PathPoint>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](PathPoint p, PathPoint q) { return p.x == q.x && p.y == q.y; });
}

// FindPath, with the minimal search timed over as many calls right after.
void BM_FindPath(benchmark::State& state) {
    const Scene& scene = Scenes()[state.range(0)];
    state.SetLabel(scene.name);
    Walk walk(scene);
    for (auto _ : state) {
        walk.Find(scene);
        benchmark::DoNotOptimize(walk.s.pathpoints.data());
    }
    const int calls = static_cast<int>(std::max<benchmark::IterationCount>(state.iterations(), 20));
    const double findpath = bench::SecondsPerCall([&] { walk.Find(scene); }, calls);
    Bfs bfs;
    const double baseline = bench::SecondsPerCall(
        [&] { benchmark::DoNotOptimize(bfs.Search(scene.mask, scene.from, scene.to)); }, calls);
    state.counters["bfs_ms"] = baseline * 1e3;
    state.counters["vs_bfs"] = findpath / baseline;
}
BENCHMARK(BM_FindPath)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The shifting queue, against FindPath over as many calls; both must give the same path.
void BM_ShiftingQueue(benchmark::State& state) {
    const Scene& scene = Scenes()[state.range(0)];
    state.SetLabel(scene.name);
    Walk walk(scene);
    walk.Find(scene);
    ShiftingSearch shifting;
    if (!SamePoints(shifting.Search(scene.mask, scene.from, scene.to), walk.s.pathpoints)) {
        state.SkipWithError("the shifting search found another path than FindPath");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(shifting.Search(scene.mask, scene.from, scene.to));
    const int calls = static_cast<int>(std::max<benchmark::IterationCount>(state.iterations(), 5));
    const double shifted =
        bench::SecondsPerCall([&] { shifting.Search(scene.mask, scene.from, scene.to); }, calls);
    const double findpath = bench::SecondsPerCall([&] { walk.Find(scene); }, calls);
    state.counters["findpath_ms"] = findpath * 1e3;
    state.counters["vs_findpath"] = shifted / findpath;
}
BENCHMARK(BM_ShiftingQueue)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ondrel::engine

BENCHMARK_MAIN();
