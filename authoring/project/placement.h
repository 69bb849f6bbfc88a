#pragma once

// Where an object placed in a room is drawn.

namespace ondrel::editor {

// All four edges belong to the rectangle.
struct PlacedRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const PlacedRect&) const = default;
};

// The rectangle into which a picture of `width` x `height` is stretched for an object placed at
// (x, y) with `size` percent, its hotspot at (hotspotx, hotspoty) in the picture. Scaled values are
// rounded to the nearest integer, halves to even.
PlacedRect PlacedObjectRect(int x, int y, int size, int hotspotx, int hotspoty, int width,
                            int height);

}  // namespace ondrel::editor
