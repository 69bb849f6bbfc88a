/*
 * Opens music files and wave bytes for SDL_mixer. The MP3 decoder is loaded up front, while MIDI's
 * decoder and sound font wait for the first MIDI file. A file-wide flag records whether MIDI was
 * prepared, and CloseMusicDecoders clears it so the next MIDI file prepares again.
 */
#include "mixer_files.h"

#include <SDL.h>

#include <array>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace ondrel::audio {

namespace {

bool midiprepared = false;

void PrepareMidi() {
    if (midiprepared) return;
    midiprepared = true;
    Mix_Init(MIX_INIT_MID);
    // MIDI plays through FluidSynth, which needs a sound font.
    if (!SDL_getenv("SDL_SOUNDFONTS") && std::filesystem::exists(kDefaultSoundFont))
        Mix_SetSoundFonts(kDefaultSoundFont);
}

}  // namespace

bool IsMidiFile(const std::string& path) {
    // Zero-filled, so a missing file, or one shorter than a header, reads as zeros and matches
    // neither signature.
    std::array<char, 12> head{};
    std::ifstream file(path, std::ios::binary);
    file.read(head.data(), head.size());
    if (std::memcmp(head.data(), "MThd", 4) == 0) return true;
    return std::memcmp(head.data(), "RIFF", 4) == 0 && std::memcmp(head.data() + 8, "RMID", 4) == 0;
}

void PrepareMusicDecoders() {
    Mix_Init(MIX_INIT_MP3);
}

void CloseMusicDecoders() {
    Mix_Quit();
    midiprepared = false;
}

bool MidiPrepared() {
    return midiprepared;
}

Mix_Music* OpenMusicFile(const std::string& path) {
    if (IsMidiFile(path)) PrepareMidi();
    // The mixer does not know ".mp2" by name; its MPEG decoder plays layer II as well.
    const std::string ext = std::filesystem::path(path).extension().string();
    if (SDL_strcasecmp(ext.c_str(), ".mp2") == 0) {
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        // Forced to the MP3 decoder, which then owns and closes the file.
        return file ? Mix_LoadMUSType_RW(file, MUS_MP3, 1) : nullptr;
    }
    return Mix_LoadMUS(path.c_str());
}

Mix_Chunk* LoadWaveChunk(std::span<const uint8_t> wav) {
    if (wav.empty() || wav.size() > INT_MAX) return nullptr;
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
}

}  // namespace ondrel::audio
