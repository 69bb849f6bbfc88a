#pragma once

// A small game that lints clean: one room with a background and a walk mask, a main character,
// a cursor; each test breaks one thing in it.

#include <string>

#include "project/project.h"

namespace ondrel::lint::testing {

inline constexpr int kRoomWidth = 64, kRoomHeight = 48;

// Saved at `path`. The room "hall" holds the main character "hero" at (20, 30); "hero" has the
// sprite "hero.dxg" and a script in event 0 ("onclick") with no actions yet.
editor::Project SmallGame(const std::string& path);

// A picture set of one picture of the given size, every pixel `argb`.
PictureSet FilledSet(int width, int height, uint32_t argb);

}  // namespace ondrel::lint::testing
