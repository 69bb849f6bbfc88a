#pragma once

// A package's MIDI music rendered to waves through FluidSynth and a General MIDI sound font, for
// players that have no synthesizer: each wave is exactly as long as its piece up to the end of
// its last note (where the player loops MIDI), so it loops as the MIDI file does.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "ondrel/package.h"

namespace ondrel::tool {

inline constexpr int kRenderedRate = 44100;  // frames a second, stereo, 16 bits

// The wave of one MIDI file; FormatError naming `what` when the file holds no notes or does not
// parse, IoError when the sound font cannot be loaded.
std::vector<uint8_t> RenderMidiToWave(std::span<const uint8_t> midi,
                                      const std::filesystem::path& soundfont,
                                      const std::string& what);

struct RenderedMusic {
    std::string entry;  // the wave's entry name, beside its MIDI file (audio/rendered_music.h)
    std::vector<uint8_t> wave;
};

// Every MIDI file under "music\" of the package (by its bytes, whatever its name), rendered.
std::vector<RenderedMusic> RenderPackageMidiMusic(const Package& package,
                                                  const std::filesystem::path& soundfont);

}  // namespace ondrel::tool
