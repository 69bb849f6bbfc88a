#pragma once

// The game package as its bundle carries it: the author's package with its MIDI music rendered to
// waves beside the MIDI files, which the bundle's player plays instead (audio/rendered_music.h).

#include <filesystem>

#include "ondrel/package.h"

namespace ondrel::tool {

// Writes the copy to `to` and returns how many pieces of MIDI music it rendered. The MIDI files
// stay in the copy, so that a toolkit's player or editor opening it finds the game as it was.
int WriteBundleGame(const Package& package, const std::filesystem::path& to);

}  // namespace ondrel::tool
