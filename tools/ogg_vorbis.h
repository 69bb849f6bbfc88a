#pragma once

// Audio compressed as Ogg Vorbis, which the mixer plays as music and loops without a gap: a
// tenth of the size of the same wave.

#include <cstdint>
#include <span>
#include <vector>

namespace ondrel::tool {

// `samples` interleaved over `channels` at `rate` frames a second, as an Ogg Vorbis file that
// decodes to exactly as many frames. Throws FormatError when the encoder refuses the format.
std::vector<uint8_t> EncodeOggVorbis(std::span<const int16_t> samples, int channels, int rate);

}  // namespace ondrel::tool
