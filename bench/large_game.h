#pragma once

// A large game for the loading and saving benchmarks: 1000 objects (a hero and 999 objects with
// scripts), 200 rooms with five objects each, and 200 sprite sets; the first room has a
// 1024 x 768 background and walk mask.

#include <filesystem>
#include <string>
#include <vector>

namespace ondrel::bench {

inline constexpr int kLargeObjects = 1000, kLargeRooms = 200, kLargeSprites = 200;

void WriteLargeGame(const std::filesystem::path& path);

// The entries the player reads to load that game and enter its first room.
std::vector<std::string> EntriesReadWhenLoading();

}  // namespace ondrel::bench
