#pragma once

#include "game_builder.h"

namespace ondrel::engine::test {

// A game that the player runs and the debug check passes without a word.
GameBuilder SoundGame();

// A valid PNG whose header then claims w x h pixels, its checksum made to match.
std::vector<uint8_t> PngClaiming(uint32_t w, uint32_t h);

}  // namespace ondrel::engine::test
