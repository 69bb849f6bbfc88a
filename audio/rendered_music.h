#pragma once

// A game bundle carries its MIDI music rendered at export (as Ogg Vorbis), so that its player
// needs no synthesizer or sound font. Each rendering lies beside its MIDI file under this name; a
// player that finds it plays it in place of the MIDI file.

#include <string>

namespace ondrel::audio {

// "music\\theme.mid" -> "music\\theme.mid.ogg"; works on entry names and on paths alike.
inline std::string RenderedMusicName(const std::string& midi) {
    return midi + ".ogg";
}

}  // namespace ondrel::audio
