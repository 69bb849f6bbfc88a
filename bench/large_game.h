#pragma once

// A large game for the loading and saving benchmarks: 1000 objects (a hero and 999 objects with
// scripts), 200 rooms with five objects each, and 200 sprite sets; the first room has a
// 1024 x 768 background and walk mask.

#include <filesystem>
#include <string>
#include <vector>

#include "flow/game/game_extensions.h"
#include "sdl/sdl_platform.h"
#include "state/engine_state.h"

namespace ondrel::bench {

inline constexpr int kLargeObjects = 1000, kLargeRooms = 200, kLargeSprites = 200;

void WriteLargeGame(const std::filesystem::path& path);

// The entries the player reads to load that game and enter its first room.
std::vector<std::string> EntriesReadWhenLoading();

// The game, written once into the working folder.
const std::filesystem::path& LargeGame();

// The player on the headless platform with the game's window open and its preferences read;
// Load() is BuildGame, with the saves folder in the working folder.
struct LargeGamePlayer {
    LargeGamePlayer();
    void Load();

    engine::SdlPlatform platform;
    engine::GameExtensions extensions;
    engine::EngineState s;
};

}  // namespace ondrel::bench
