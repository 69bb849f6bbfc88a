#pragma once

#include <cstdint>
#include <vector>

namespace ondrel::editor {

// A short click as a RIFF WAVE file (16-bit mono, 22050 Hz): the default game sounds of a new game.
std::vector<uint8_t> ClickWave();

}  // namespace ondrel::editor
