#pragma once

// How the player's mixer opens music files and waves; the linter opens them the same way to
// find the ones the player would refuse.

#include <SDL_mixer.h>

#include <cstdint>
#include <span>
#include <string>

namespace ondrel::engine {

// After the mixer's device is open: the MP3 and MIDI decoders, and MIDI's sound font.
void PrepareMusicDecoders();

// The music file at `path`, or nullptr when the mixer cannot open it (SDL_GetError says why).
Mix_Music* OpenMusicFile(const std::string& path);

// The wave's bytes as a mixer chunk, or nullptr.
Mix_Chunk* LoadWaveChunk(std::span<const uint8_t> wav);

}  // namespace ondrel::engine
