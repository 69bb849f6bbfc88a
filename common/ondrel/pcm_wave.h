#pragma once

// A RIFF wave file of 16-bit PCM samples.

#include <cstdint>
#include <span>
#include <vector>

namespace ondrel {

// `samples` interleaved over `channels`, at `rate` frames a second.
std::vector<uint8_t> EncodePcmWave(std::span<const int16_t> samples, int channels, int rate);

}  // namespace ondrel
