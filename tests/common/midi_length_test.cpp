// Where MIDI music loops: at the end of its last note, through tempo changes, whatever rest or
// end-of-track event follows.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ondrel/midi_length.h"

namespace ondrel {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Track(const Bytes& events) {
    Bytes t = {'M', 'T', 'r', 'k', 0, 0, static_cast<uint8_t>(events.size() >> 8),
               static_cast<uint8_t>(events.size())};
    t.insert(t.end(), events.begin(), events.end());
    return t;
}

// A file of `tracks` at 96 ticks a quarter.
Bytes Midi(std::initializer_list<Bytes> tracks, int format = 0) {
    Bytes m = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, static_cast<uint8_t>(format),
               0, static_cast<uint8_t>(tracks.size()), 0, 96};
    for (const Bytes& t : tracks) {
        const Bytes chunk = Track(t);
        m.insert(m.end(), chunk.begin(), chunk.end());
    }
    return m;
}

const Bytes kEnd = {0xFF, 0x2F, 0x00};
const Bytes kTempo250ms = {0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90};  // 250000 us a quarter

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(MidiLength, TheLoopEndsWithTheLastNoteThroughTempoChanges) {
    struct Case {
        const char* what;
        Bytes midi;
        int64_t micros;
    };
    // Two quarters at the default 120 a minute are one second; a rest of a whole second follows.
    const Bytes note = {0x00, 0x90, 60, 90, 0x81, 0x40, 0x80, 60, 0};
    const Bytes rest = {0x81, 0x40};
    const Case cases[] = {
        {"trailing rest left out", Midi({Join({note, rest, kEnd})}), 1000000},
        {"tempo doubled after a quarter",
         Midi({Join({{0x00}, {0x90, 60, 90}, {0x60}, kTempo250ms, {0x60, 0x80, 60, 0}, {0}, kEnd})}),
         750000},
        {"note-on at velocity 0 in running status ends a note",
         Midi({Join({{0x00, 0x90, 60, 90, 0x60, 64, 90, 0x60, 60, 0, 0x60, 64, 0}, {0}, kEnd})}),
         1500000},
        {"tempo in the first track, notes in the second",
         Midi({Join({{0x00}, kTempo250ms, {0}, kEnd}), Join({note, rest, kEnd})}, 1), 500000},
    };
    for (const Case& c : cases) {
        const std::optional<int64_t> micros = MidiLoopMicroseconds(c.midi);
        ASSERT_TRUE(micros.has_value()) << c.what;
        EXPECT_EQ(*micros, c.micros) << c.what;
    }
}

TEST(MidiLength, AFileWrappedInRiffIsReadAndOneWithoutNotesHasNoLength) {
    const Bytes inner = Midi({Join({{0x00, 0x90, 60, 90, 0x60, 0x80, 60, 0}, {0}, kEnd})});
    Bytes riff = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'R', 'M', 'I', 'D', 'd', 'a', 't', 'a',
                  static_cast<uint8_t>(inner.size()), 0, 0, 0};
    riff.insert(riff.end(), inner.begin(), inner.end());
    EXPECT_EQ(MidiLoopMicroseconds(riff), 500000);

    EXPECT_EQ(MidiLoopMicroseconds(Midi({Join({{0x00, 0xC0, 5}, {0x60}, kEnd})})), std::nullopt);
    EXPECT_EQ(MidiLoopMicroseconds(Bytes{'M', 'T', 'h', 'd', 0, 0}), std::nullopt);
    Bytes cut = inner;
    cut.resize(cut.size() - 6);  // the track ends inside an event
    EXPECT_EQ(MidiLoopMicroseconds(cut), std::nullopt);
}

}  // namespace
}  // namespace ondrel
