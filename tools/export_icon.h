#pragma once

// The picture a game bundle shows in the desktop's menus.

#include <optional>

#include "ondrel/package.h"
#include "ondrel/png_image.h"

namespace ondrel::tool {

inline constexpr int kIconSide = 128;

// The background of the room the game opens in (its menu room, else the room holding the main
// character), else the first saving picture, as a square icon of kIconSide pixels; nothing when
// the game has neither picture.
std::optional<Image> GameIcon(const Package& package);

// The middle square of `picture` scaled to `side` x `side`, opaque.
Image SquareIcon(const Image& picture, int side);

}  // namespace ondrel::tool
