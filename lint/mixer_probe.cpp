/*
 * Checks whether sound and music data would load, using SDL_mixer on a silent audio driver that is
 * opened in the constructor and closed in the destructor. If the subsystem or the mixer fails to
 * open, the probe stays closed and both checks return nullopt, so they report no problem instead
 * of a false one.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include "lint/audio_probe.h"
#include "mixer_files.h"

namespace ondrel::lint {

MixerProbe::MixerProbe() {
    // Nothing is played: the silent driver decodes and converts as a real one would.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    // Decoders are prepared only after the mixer opened, matching the destructor, which closes
    // them only when open_ is set.
    audio::PrepareMusicDecoders();
}

MixerProbe::~MixerProbe() {
    if (!open_) return;
    Mix_CloseAudio();
    audio::CloseMusicDecoders();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<std::string> MixerProbe::WaveError(std::span<const uint8_t> wav) {
    if (!open_) return std::nullopt;
    Mix_Chunk* chunk = audio::LoadWaveChunk(wav);
    // The reason given is SDL's current error string; a chunk that loads is freed at once.
    if (!chunk) return std::string(SDL_GetError());
    Mix_FreeChunk(chunk);
    return std::nullopt;
}

std::optional<std::string> MixerProbe::MusicError(const std::string& path) {
    if (!open_) return std::nullopt;
    Mix_Music* music = audio::OpenMusicFile(path);
    if (!music) return std::string(SDL_GetError());
    Mix_FreeMusic(music);
    return std::nullopt;
}

}  // namespace ondrel::lint
