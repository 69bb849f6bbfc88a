#pragma once

// The room view's geometry: where placed objects lie and whether the pointer is on them, the
// main character's size by its height, the arrow head of a path, the order objects are drawn in.

#include <array>
#include <functional>
#include <vector>

#include "ondrel/records.h"

namespace ondrel::editor {

// The integer nearest to v, a half going to the even neighbour.
int Nearest(double v);

struct PointI {
    int x = 0, y = 0;
    bool operator==(const PointI&) const = default;
};

// The main character's size at room y: a straight line through (miny, minsize) and
// (maxy, maxsize), not clamped. With miny = maxy the line is undefined: maxsize, as the player.
int PerspectiveSize(const troomrec& room, int y);

// What the hit test needs of a placed object: its hotspot and its picture's size, and whether
// the picture is opaque at a picture pixel (outside the picture counts as transparent).
struct PlacedPicture {
    int hotspotx = 0, hotspoty = 0;
    int width = 0, height = 0;
    std::function<bool(int x, int y)> opaque;
};

// Whether the object placed by `placed` covers the pointer. The rectangle reaches left + w*s and
// top + h*s unrounded; `strict` leaves out its edges (the pointer shape). Without the gizmo the
// picture must also be opaque under the pointer.
bool ObjectHit(const troomobjrec& placed, const PlacedPicture& picture, int px, int py,
               bool gizmo, bool strict = false);

// The two points from which the strokes of a path's arrow head run to its end; nothing when
// start and end are the same point.
struct ArrowHead {
    PointI left, right;
};
bool PathDrawn(const tpathrec& path);
ArrowHead PathArrowHead(const tpathrec& path);

// A zone's centre, halves cut toward zero.
PointI ZoneCentre(const tzonerec& zone);
bool InsideZone(const tzonerec& zone, int px, int py);
// Within `reach` - 1 pixels of (x, y) on both axes (`reach` 6 is the +-5 square).
bool Near(int px, int py, int x, int y, int reach);

// Object slots in drawing order: by depth from highest to lowest, equal depths in slot order.
std::vector<int> DrawOrder(const std::array<int, 30>& depths);

}  // namespace ondrel::editor
