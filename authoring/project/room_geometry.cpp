/*
 * Functions on room records that the room view uses for perspective size, hit tests, path arrows,
 * zone tests and draw order; none keeps state, and scaled values are rounded through Nearest.
 */
#include "project/room_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace ondrel::editor {

int Nearest(double v) {
    // Halves go to the even neighbour in the default rounding mode.
    return static_cast<int>(std::nearbyint(v));
}

int PerspectiveSize(const troomrec& room, int y) {
    if (y == room.maxy || room.miny == room.maxy) return room.maxsize;
    // band is how many times the distance to maxy fits the full span; e.g. miny 100, maxy 300,
    // minsize 50, maxsize 100, y 200 gives band 2 and size 100 - 50 / 2 = 75.
    double band = static_cast<double>(room.maxy - room.miny) / (room.maxy - y);
    return Nearest(room.maxsize - (room.maxsize - room.minsize) / band);
}

bool ObjectHit(const troomobjrec& placed, const PlacedPicture& picture, int px, int py,
               bool gizmo, bool strict) {
    if (placed.objname.empty()) return false;
    double s = placed.size / 100.0;
    // Left and top subtract the same rounded hotspot offset as PlacedObjectRect, while right and
    // bottom stay unrounded.
    double left = placed.x - Nearest(picture.hotspotx * s);
    double top = placed.y - Nearest(picture.hotspoty * s);
    double right = left + picture.width * s;
    double bottom = top + picture.height * s;
    bool inside = strict ? left < px && px < right && top < py && py < bottom
                         : left <= px && px <= right && top <= py && py <= bottom;
    if (!inside) return false;
    if (gizmo) return true;
    // A zero size would divide by zero below, and without an opacity test nothing is hit outside
    // gizmo mode.
    if (s == 0 || !picture.opaque) return false;
    // Maps the pointer back to a picture pixel; e.g. size 200 with the pointer 7 pixels right of
    // left gives x = Nearest(3.5) = 4.
    int x = Nearest((px - left) / s), y = Nearest((py - top) / s);
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return false;
    return picture.opaque(x, y);
}

bool PathDrawn(const tpathrec& path) {
    return !path.name.empty() && (path.startx != path.endx || path.starty != path.endy);
}

ArrowHead PathArrowHead(const tpathrec& path) {
    double dx = path.endx - path.startx, dy = path.endy - path.starty;
    int length = Nearest(std::sqrt(dx * dx + dy * dy));
    if (length == 0) return {{path.endx, path.endy}, {path.endx, path.endy}};
    // f sets the arrow's base 30 pixels back from the end; the two points lie a tenth of the
    // path's length to either side, at right angles to it.
    double f = static_cast<double>(length - 30) / length;
    double px = Nearest(path.startx + dx * f), py = Nearest(path.starty + dy * f);
    return {{Nearest(px + dy * 0.1), Nearest(py - dx * 0.1)},
            {Nearest(px - dy * 0.1), Nearest(py + dx * 0.1)}};
}

PointI ZoneCentre(const tzonerec& zone) {
    return {zone.left + (zone.right - zone.left) / 2, zone.top + (zone.bottom - zone.top) / 2};
}

bool InsideZone(const tzonerec& zone, int px, int py) {
    return zone.left <= px && px <= zone.right && zone.top <= py && py <= zone.bottom;
}

bool Near(int px, int py, int x, int y, int reach) {
    return std::abs(px - x) < reach && std::abs(py - y) < reach;
}

std::vector<int> DrawOrder(const std::array<int, 30>& depths) {
    std::vector<int> order(depths.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return depths[a] > depths[b]; });
    return order;
}

}  // namespace ondrel::editor
