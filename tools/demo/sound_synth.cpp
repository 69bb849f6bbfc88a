/*
 * Generates sound data in memory. SynthesizeWave turns a list of tones into a mono PCM wave, and
 * ComposeMidi turns a melody into a single-track MIDI file with a bass line beneath it. The
 * helpers append raw text, big-endian integers and MIDI variable-length numbers to a byte vector.
 */
#include "demo/sound_synth.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "ondrel/pcm_wave.h"

namespace ondrel::demo {

namespace {

void Append(std::vector<uint8_t>& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

// Writes the lowest `bytes` bytes of v, most significant first; v = 6 with 4 bytes gives 00 00 00
// 06.
void AppendBE(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Splits v into 7-bit groups, least significant first, then emits them in reverse with the high
// bit set on every byte but the last. 200 gives 0x81 0x48, and 0 gives a single 0x00.
void AppendVarLen(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t groups[5];
    int n = 0;
    do {
        groups[n++] = v & 0x7F;
        v >>= 7;
    } while (v != 0);
    while (n-- > 0) out.push_back(static_cast<uint8_t>(groups[n] | (n > 0 ? 0x80 : 0)));
}

}  // namespace

// Each tone lasts seconds * 22050 samples, truncated, with a linear fade in and out of at most 220
// samples and at most half the tone. A tone whose hz is 0 or less is silence, and every tone
// starts its sine at phase 0. When fade is 0, as for a one-sample tone, neither ramp runs, so
// nothing divides by zero.
std::vector<uint8_t> SynthesizeWave(const std::vector<Tone>& tones, double volume) {
    constexpr int rate = 22050;
    std::vector<int16_t> samples;
    for (const Tone& t : tones) {
        const int n = static_cast<int>(t.seconds * rate);
        const int fade = std::min(n / 2, rate / 100);
        for (int i = 0; i < n; ++i) {
            double env = 1.0;
            if (i < fade) env = double(i) / fade;
            if (n - i < fade) env = double(n - i) / fade;
            double v = t.hz > 0 ? std::sin(2 * std::numbers::pi * t.hz * i / rate) : 0.0;
            samples.push_back(static_cast<int16_t>(v * env * volume * 32767));
        }
    }
    return EncodePcmWave(samples, 1, rate);
}

// Lengths are counted in eighth notes, beats * 48 ticks at 96 ticks per quarter. A key of 0 is a
// rest, and its length is added to the delay before the next event, including the end of track.
// Each note sounds on channel 0 together with a channel-1 note 19 semitones lower, and both end
// after the note's length.
std::vector<uint8_t> ComposeMidi(const std::vector<Note>& melody, int program, int tempo) {
    constexpr int ticksPerQuarter = 96, eighth = ticksPerQuarter / 2;
    std::vector<uint8_t> track;
    auto event = [&](uint32_t delta, std::initializer_list<uint8_t> bytes) {
        AppendVarLen(track, delta);
        track.insert(track.end(), bytes);
    };
    // Tempo is in quarter notes per minute and must not be 0. A tempo of 120 gives 500000
    // microseconds, stored in three bytes.
    const uint32_t usPerQuarter = 60000000u / tempo;
    event(0, {0xFF, 0x51, 0x03, static_cast<uint8_t>(usPerQuarter >> 16),
              static_cast<uint8_t>(usPerQuarter >> 8), static_cast<uint8_t>(usPerQuarter)});
    event(0, {0xC0, static_cast<uint8_t>(program)});
    event(0, {0xC1, 32});  // acoustic bass
    uint32_t pending = 0;
    for (const Note& n : melody) {
        const uint32_t length = static_cast<uint32_t>(n.beats * eighth);
        if (n.key == 0) {
            pending += length;
            continue;
        }
        const auto key = static_cast<uint8_t>(n.key), bass = static_cast<uint8_t>(n.key - 19);
        event(pending, {0x90, key, 90});
        event(0, {0x91, bass, 70});
        event(length, {0x80, key, 0});
        event(0, {0x81, bass, 0});
        pending = 0;
    }
    event(pending, {0xFF, 0x2F, 0x00});

    // The track length is known only once the track is built, which is why the track is assembled
    // before the header.
    std::vector<uint8_t> out;
    Append(out, "MThd");
    AppendBE(out, 6, 4);
    AppendBE(out, 0, 2);  // format 0
    AppendBE(out, 1, 2);  // one track
    AppendBE(out, ticksPerQuarter, 2);
    Append(out, "MTrk");
    AppendBE(out, static_cast<uint32_t>(track.size()), 4);
    out.insert(out.end(), track.begin(), track.end());
    return out;
}

}  // namespace ondrel::demo
