#pragma once

// The transparency of a picture set's images, set on several images at once: a walk cycle's
// frames share one background colour.

#include <cstdint>
#include <vector>

#include "ondrel/picture_set.h"

namespace ondrel::editor {

struct Transparency {
    bool transparent = true;
    uint8_t red = 0, green = 0, blue = 0;
};

// Rows outside the set are skipped.
void SetTransparentFlag(PictureSet& set, const std::vector<int>& rows, bool transparent);
void SetTransparentColour(PictureSet& set, const std::vector<int>& rows, uint8_t red,
                          uint8_t green, uint8_t blue);

// What an image appended to `set` starts with: the last image's flag and colour, or the
// defaults of a new item when the set is empty.
Transparency TransparencyOfNext(const PictureSet& set);
void Apply(const Transparency& transparency, PictureItem& item);

}  // namespace ondrel::editor
