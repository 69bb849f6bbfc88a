#pragma once

// A package's MIDI music rendered through FluidSynth and a General MIDI sound font, for players
// that have no synthesizer: each piece as Ogg Vorbis audio (44.1 kHz stereo) exactly as long as
// the piece up to the end of its last note (where the player loops MIDI), so it loops as the MIDI
// file does.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "ondrel/package.h"

namespace ondrel::tool {

inline constexpr int kRenderedRate = 44100;  // frames a second, stereo, 16 bits

// One MIDI file as Ogg Vorbis; FormatError naming `what` when the file holds no notes or does
// not parse, IoError when the sound font cannot be loaded.
std::vector<uint8_t> RenderMidi(std::span<const uint8_t> midi,
                                      const std::filesystem::path& soundfont,
                                      const std::string& what);

struct RenderedMusic {
    std::string entry;  // its entry name, beside its MIDI file (audio/rendered_music.h)
    std::vector<uint8_t> audio;
};

// Every MIDI file under "music\" of the package (by its bytes, whatever its name), rendered.
std::vector<RenderedMusic> RenderPackageMidiMusic(const Package& package,
                                                  const std::filesystem::path& soundfont);

}  // namespace ondrel::tool
