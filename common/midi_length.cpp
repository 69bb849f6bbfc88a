/*
 * Computes how long a standard MIDI file plays up to the tick at which its last note ends.
 * Unwrapped strips an RMID wrapper, MidiLoopMicroseconds walks the header and the track chunks,
 * and ReadTrack scans one track's events, adding tempo changes to a map by tick and raising a
 * latest note-off tick, both shared across tracks. The ticks are then turned into microseconds,
 * either at a fixed SMPTE rate or span by span through the tempo map. Any malformed chunk or event
 * gives nothing.
 */
#include "ondrel/midi_length.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace ondrel {

namespace {

// A cursor over a byte span; Big reads big-endian without bounds checks, so Has must be checked
// before it.
struct Reader {
    std::span<const uint8_t> bytes;
    std::size_t at = 0;

    bool Has(std::size_t n) const { return bytes.size() - at >= n; }
    uint32_t Big(int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = (v << 8) | bytes[at++];
        return v;
    }
    // Seven bits a byte, high bit set on every byte but the last, at most four bytes: 0x81 0x00
    // gives 128. Running out or a fifth byte gives nothing.
    std::optional<uint32_t> VarLen() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            if (!Has(1)) return std::nullopt;
            const uint8_t b = bytes[at++];
            v = (v << 7) | (b & 0x7F);
            if (!(b & 0x80)) return v;
        }
        return std::nullopt;
    }
};

// The standard MIDI file inside a RIFF "RMID" wrapper: its "data" chunk.
std::span<const uint8_t> Unwrapped(std::span<const uint8_t> midi) {
    if (midi.size() < 12 || std::memcmp(midi.data(), "RIFF", 4) != 0 ||
        std::memcmp(midi.data() + 8, "RMID", 4) != 0)
        return midi;
    for (std::size_t at = 12; midi.size() - at >= 8;) {
        // RIFF sizes are little-endian and chunks are padded to an even length, so a 5-byte chunk
        // takes 8 + 5 + 1 bytes.
        const uint32_t size = midi[at + 4] | midi[at + 5] << 8 | midi[at + 6] << 16 |
                              static_cast<uint32_t>(midi[at + 7]) << 24;
        if (std::memcmp(midi.data() + at, "data", 4) == 0)
            return midi.subspan(at + 8, std::min<std::size_t>(size, midi.size() - at - 8));
        // A size running past the end stops the search, so the advance below cannot overflow at.
        if (size > midi.size() - at - 8) break;
        at += 8 + size + (size & 1);
    }
    return {};
}

// Walks one track's events, noting tempo changes and the tick at which its last note ends.
bool ReadTrack(Reader r, std::map<uint32_t, uint32_t>& tempos, std::optional<uint32_t>& lastend) {
    uint32_t tick = 0;
    uint8_t status = 0;
    while (r.Has(1)) {
        const std::optional<uint32_t> delta = r.VarLen();
        if (!delta || !r.Has(1)) return false;
        tick += *delta;
        // Running status: a byte with the high bit clear is data that reuses the last status, so a
        // status byte is consumed only when present.
        if (r.bytes[r.at] & 0x80) status = r.bytes[r.at++];
        if (status == 0xFF) {
            if (!r.Has(1)) return false;
            const uint8_t type = r.bytes[r.at++];
            const std::optional<uint32_t> size = r.VarLen();
            if (!size || !r.Has(*size)) return false;
            // Three big-endian bytes, microseconds a quarter note, read through a copy so r.at
            // moves only by size below; a later track's tempo at the same tick overwrites an
            // earlier one.
            if (type == 0x51 && *size == 3) tempos[tick] = Reader{r.bytes, r.at}.Big(3);
            r.at += *size;
            // End of track stops the walk even if bytes follow.
            if (type == 0x2F) return true;
            // Meta and system exclusive events cancel running status, so a data byte straight
            // after them fails.
            status = 0;
        } else if (status == 0xF0 || status == 0xF7) {
            const std::optional<uint32_t> size = r.VarLen();
            if (!size || !r.Has(*size)) return false;
            r.at += *size;
            status = 0;
        } else if (status >= 0x80) {
            const uint8_t kind = status & 0xF0;
            // Program change and channel pressure carry one data byte, the other channel events
            // two.
            const std::size_t size = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
            if (!r.Has(size)) return false;
            // A note-on with velocity 0, its second data byte, counts as a note-off.
            const bool noteoff = kind == 0x80 || (kind == 0x90 && r.bytes[r.at + 1] == 0);
            if (noteoff) lastend = std::max(lastend.value_or(0), tick);
            r.at += size;
        } else {
            return false;  // data with no status before it
        }
    }
    return true;
}

}  // namespace

std::optional<int64_t> MidiLoopMicroseconds(std::span<const uint8_t> midi) {
    Reader r{Unwrapped(midi)};
    // Fourteen bytes cover MThd, the 4-byte length and the 6 bytes of format, track count and
    // division.
    if (!r.Has(14) || std::memcmp(r.bytes.data(), "MThd", 4) != 0) return std::nullopt;
    r.at = 4;
    const uint32_t headersize = r.Big(4);
    if (headersize < 6 || !r.Has(headersize)) return std::nullopt;
    r.at += 2;  // format
    const uint32_t tracks = r.Big(2), division = r.Big(2);
    // Skips the whole header, whatever extra bytes its length declares.
    r.at = 8 + headersize;
    if (division == 0) return std::nullopt;

    std::map<uint32_t, uint32_t> tempos;  // tick -> microseconds a quarter
    std::optional<uint32_t> lastend;
    // Reads at most the declared number of chunks; chunks not named MTrk are skipped but still
    // counted.
    for (uint32_t t = 0; t < tracks && r.Has(8); ++t) {
        const bool track = std::memcmp(r.bytes.data() + r.at, "MTrk", 4) == 0;
        r.at += 4;
        const uint32_t size = r.Big(4);
        if (!r.Has(size)) return std::nullopt;
        if (track && !ReadTrack(Reader{r.bytes.subspan(r.at, size)}, tempos, lastend))
            return std::nullopt;
        r.at += size;
    }
    if (!lastend) return std::nullopt;

    // SMPTE time: frames a second times ticks a frame, at a fixed rate.
    if (division & 0x8000) {
        // The high byte holds the negated frame rate: 0xE7 gives 256 - 231 = 25 frames a second,
        // and with 40 ticks a frame tick 1000 is 1000 * 1000000 / 1000 = 1000000 microseconds.
        const int fps = 256 - static_cast<int>(division >> 8), perframe = division & 0xFF;
        if (perframe == 0) return std::nullopt;
        return static_cast<int64_t>(*lastend) * 1000000 / (fps * perframe);
    }
    int64_t micros = 0;
    // Before any tempo event, 500000 microseconds a quarter applies. At division 480, 960 ticks at
    // that tempo add 960 * 500000 / 480 = 1000000 microseconds.
    uint32_t tick = 0, tempo = 500000;
    for (const auto& [at, value] : tempos) {
        // Tempo changes at or after the last note's end do not change the length.
        if (at >= *lastend) break;
        micros += static_cast<int64_t>(at - tick) * tempo / division;
        tick = at;
        tempo = value;
    }
    // The final span runs from the last tempo change before the end to the last note-off tick.
    return micros + static_cast<int64_t>(*lastend - tick) * tempo / division;
}

}  // namespace ondrel
