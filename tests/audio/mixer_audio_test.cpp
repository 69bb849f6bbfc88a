/*
 * Tests WaveDecodeError and PlayWave on one well-formed 16-bit PCM wave and on several malformed
 * inputs. Both functions are expected to return an empty string when they succeed and a non-empty
 * reason when they refuse.
 */
#include "mixer_audio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ondrel::audio {
namespace {

// Little-endian, lowest byte first, as RIFF stores its numbers.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// A RIFF WAVE file of `samples` 16-bit mono samples with the given format tag.
std::vector<uint8_t> Wave(uint16_t format, int samples) {
    std::vector<uint8_t> out;
    auto text = [&](std::string_view four) {
        for (char c : four) out.push_back(static_cast<uint8_t>(c));
    };
    text("RIFF");
    // The RIFF size counts everything after this field: 4 for "WAVE", 24 for the fmt chunk, 8 for
    // the data header, plus the samples. So 2205 samples give 36 + 4410 = 4446.
    Put32(out, 36 + samples * 2);
    text("WAVE");
    text("fmt ");
    Put32(out, 16);
    Put16(out, format);
    Put16(out, 1);
    // 22050 samples a second, 44100 bytes a second and a 2-byte block, which agree for 16-bit
    // mono.
    Put32(out, 22050);
    Put32(out, 44100);
    Put16(out, 2);
    Put16(out, 16);
    text("data");
    Put32(out, samples * 2);
    // A rising ramp that wraps at 16 bits.
    for (int i = 0; i < samples; ++i) Put16(out, static_cast<uint16_t>(i * 300));
    return out;
}

TEST(MixerAudio, PlaysWhatDecodesAndNamesWhyTheRestIsRefused) {
    // 2205 samples at 22050 Hz last a tenth of a second.
    const std::vector<uint8_t> good = Wave(1, 2205);
    EXPECT_EQ(WaveDecodeError(good), "");
    EXPECT_EQ(PlayWave(good), "");

    // 20 bytes stop right after the fmt chunk's size field, before any of its format fields.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + 20);
    const std::string text = "not a sound at all";
    const std::vector<uint8_t> bad[] = {
        {},
        truncated,
        std::vector<uint8_t>(text.begin(), text.end()),
        Wave(0x1234, 100),  // a format tag no decoder knows
    };
    for (const auto& wav : bad) {
        SCOPED_TRACE(wav.size());
        EXPECT_NE(WaveDecodeError(wav), "");
        EXPECT_NE(PlayWave(wav), "");
    }
}

}  // namespace
}  // namespace ondrel::audio
