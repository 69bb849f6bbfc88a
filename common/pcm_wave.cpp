/*
 * Builds a WAVE file in memory holding 16-bit PCM samples. The file is a "RIFF" chunk whose size
 * counts everything after its first 8 bytes, then a 16-byte "fmt " chunk, then a "data" chunk. The
 * samples are written little-endian in the order given, so interleaving the channels is left to
 * the caller.
 */
#include "ondrel/pcm_wave.h"

#include <string_view>

namespace ondrel {

namespace {

void Append(std::vector<uint8_t>& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

// Writes the low `bytes` bytes of v, least significant first, and drops any higher bits.
void AppendLE(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> EncodePcmWave(std::span<const int16_t> samples, int channels, int rate) {
    // Each sample takes two bytes. For example, 1000 stereo frames are 2000 samples, which gives
    // 4000 data bytes.
    const auto data = static_cast<uint32_t>(samples.size() * 2);
    const auto block = static_cast<uint32_t>(channels * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + data);
    Append(out, "RIFF");
    // 36 is 4 bytes for "WAVE", 24 for the fmt chunk and 8 for the data chunk header, which is the
    // 44-byte header less the first 8 bytes.
    AppendLE(out, 36 + data, 4);
    Append(out, "WAVEfmt ");
    AppendLE(out, 16, 4);
    AppendLE(out, 1, 2);  // PCM
    AppendLE(out, static_cast<uint32_t>(channels), 2);
    AppendLE(out, static_cast<uint32_t>(rate), 4);
    AppendLE(out, static_cast<uint32_t>(rate) * block, 4);  // bytes a second
    AppendLE(out, block, 2);
    AppendLE(out, 16, 2);  // bits
    Append(out, "data");
    AppendLE(out, data, 4);
    // The cast through uint16_t keeps the two's-complement bits, so -1 is written as FF FF.
    for (int16_t s : samples) AppendLE(out, static_cast<uint16_t>(s), 2);
    return out;
}

}  // namespace ondrel
