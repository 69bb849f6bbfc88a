#pragma once

// How a picture set's items are named in errors and how many pixels a set may hold: the player
// and the checker refuse the same sets with the same words.

#include <string>

#include "ondrel/picture_set.h"

namespace ondrel {

// How errors name an item of the picture set `entry`.
std::string PictureWhat(const std::string& entry, const PictureItem& item);

// Each picture is bounded on its own; the set as a whole gets the same bound, so that many small
// files cannot add up to unbounded pixels. Reads only the headers; throws FormatError.
void CheckSetPixels(const PictureSet& set, const std::string& entry);

}  // namespace ondrel
