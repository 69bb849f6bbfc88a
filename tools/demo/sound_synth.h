#pragma once

// The demo game's sounds and music, synthesised by code.

#include <cstdint>
#include <vector>

namespace ondrel::demo {

struct Tone {
    double hz;  // 0 = silence
    double seconds;
};

// A 16-bit mono RIFF WAVE file at 22050 Hz: the tones one after another, each with a short fade.
std::vector<uint8_t> SynthesizeWave(const std::vector<Tone>& tones, double volume = 0.4);

struct Note {
    int key;    // MIDI key number, 0 = rest
    int beats;  // in eighth notes
};

// A standard MIDI file (format 0) playing the melody on `program` over a bass an octave and a
// fifth below, at `tempo` beats (quarter notes) a minute.
std::vector<uint8_t> ComposeMidi(const std::vector<Note>& melody, int program, int tempo);

}  // namespace ondrel::demo
