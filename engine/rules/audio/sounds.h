#pragma once

// Short sounds: the game's own three by position, and an object's named waves.

#include <string>

#include "state/engine_state.h"

namespace ondrel::engine {

// Positions in the game sound set.
enum GameSound { kPickUpSound = 0, kPutSound = 1, kTransmuteSound = 2 };

// Loads "objects\<folder>\waves.dxw" as the object sound set and plays its wave `wavename` once.
void PlaySound(EngineState& s, const std::string& folder, const std::string& wavename);

// Plays wave `index` of the game sound set once.
void PlayGameSound(EngineState& s, int index);

}  // namespace ondrel::engine
