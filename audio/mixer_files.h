#pragma once

// How the mixer opens music files and waves, for every program that plays or checks them: the
// player, the linter (to find what the player would refuse) and the editor's Play buttons.

#include <SDL_mixer.h>

#include <cstdint>
#include <span>
#include <string>

namespace ondrel::audio {

// After the mixer's device is open: the MP3 decoder. MIDI's decoder and sound font (megabytes)
// wait for the first MIDI file OpenMusicFile opens.
void PrepareMusicDecoders();

// Unloads the decoders (Mix_Quit); the next MIDI file prepares MIDI again.
void CloseMusicDecoders();

// The music file at `path`, or nullptr when the mixer cannot open it (SDL_GetError says why).
Mix_Music* OpenMusicFile(const std::string& path);

// A standard MIDI file, or one wrapped in RIFF, whatever its name says. The mixer opens any such
// file; what lies past the header is read only as it plays.
bool IsMidiFile(const std::string& path);

// Whether this program has prepared MIDI's decoder and sound font yet.
bool MidiPrepared();

// The General MIDI sound font that MIDI music plays through (FluidSynth needs one).
inline constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";

// The wave's bytes as a mixer chunk, or nullptr (also for no bytes or too many).
Mix_Chunk* LoadWaveChunk(std::span<const uint8_t> wav);

}  // namespace ondrel::audio
