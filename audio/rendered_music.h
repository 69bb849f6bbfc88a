#pragma once

// A game bundle carries its MIDI music rendered to waves at export, so that its player needs no
// synthesizer or sound font. Each wave lies beside its MIDI file under this name; a player that
// finds it plays it in place of the MIDI file.

#include <string>

namespace ondrel::audio {

// "music\\theme.mid" -> "music\\theme.mid.wav"; works on entry names and on paths alike.
inline std::string RenderedWaveName(const std::string& midi) {
    return midi + ".wav";
}

}  // namespace ondrel::audio
