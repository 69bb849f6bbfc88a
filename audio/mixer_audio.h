#pragma once

// Short sounds through SDL2_mixer, loaded from memory as the player loads them. The audio device
// is opened on first use and closed when the program ends.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace ondrel::audio {

// The decoder's complaint when SDL2_mixer cannot load `wav` as a sound; empty when it can.
// Works without an audio device.
std::string WaveDecodeError(std::span<const uint8_t> wav);

// Starts playing `wav` once and returns at once. Returns the reason when it cannot be played
// (no audio device, a sound that does not decode); empty on success.
std::string PlayWave(std::span<const uint8_t> wav);

// One piece of music at a time, from a file, decoded as the player decodes room music (MP3,
// MP2, MIDI). Returns the reason when it cannot be played; empty on success.
std::string PlayMusicFile(const std::string& path);
void StopMusic();
// The playing piece's position in milliseconds; nothing while no music plays.
std::optional<int64_t> MusicPosition();

}  // namespace ondrel::audio
