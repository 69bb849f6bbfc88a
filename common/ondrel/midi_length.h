#pragma once

// How long a piece of MIDI music lasts up to the end of its last note: where it loops. The
// synthesizer's tail after that note (release and reverb) is not part of the piece.

#include <cstdint>
#include <optional>
#include <span>

namespace ondrel {

// Microseconds from the start of a standard MIDI file (or one wrapped in RIFF) to the end of its
// last note, through the file's tempo changes; nothing for a file that does not parse or holds
// no note.
std::optional<int64_t> MidiLoopMicroseconds(std::span<const uint8_t> midi);

}  // namespace ondrel
