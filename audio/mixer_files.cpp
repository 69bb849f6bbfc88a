#include "mixer_files.h"

#include <SDL.h>

#include <climits>
#include <filesystem>

namespace ondrel::audio {

void PrepareMusicDecoders() {
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_MID);
    // MIDI plays through FluidSynth, which needs a sound font.
    if (!SDL_getenv("SDL_SOUNDFONTS") && std::filesystem::exists(kDefaultSoundFont))
        Mix_SetSoundFonts(kDefaultSoundFont);
}

Mix_Music* OpenMusicFile(const std::string& path) {
    // The mixer does not know ".mp2" by name; its MPEG decoder plays layer II as well.
    const std::string ext = std::filesystem::path(path).extension().string();
    if (SDL_strcasecmp(ext.c_str(), ".mp2") == 0) {
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        return file ? Mix_LoadMUSType_RW(file, MUS_MP3, 1) : nullptr;
    }
    return Mix_LoadMUS(path.c_str());
}

Mix_Chunk* LoadWaveChunk(std::span<const uint8_t> wav) {
    if (wav.empty() || wav.size() > INT_MAX) return nullptr;
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
}

}  // namespace ondrel::audio
