#pragma once

// A game of many rooms, each with a 640 x 480 walk mask of its own, for what the tools hold per
// room.

#include <filesystem>

namespace ondrel::bench {

inline constexpr int kMaskedRooms = 128;

// The game, written once into the working folder.
const std::filesystem::path& MaskedRoomsGame();

}  // namespace ondrel::bench
