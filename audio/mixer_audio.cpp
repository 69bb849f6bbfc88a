/*
 * Plays short waves and one piece of music through a single SDL_mixer device that a function-local
 * singleton opens on the first call and closes at program exit. Each public function asks that
 * singleton first. When the device failed to open, the function returns the kept reason instead of
 * touching the mixer. A wave chunk must outlive its playback, so the singleton keeps each chunk
 * with its channel and frees it only once that channel has stopped, which is checked at the next
 * PlayWave or at shutdown. Music is held one piece at a time, and replacing it halts and frees the
 * piece before.
 */
#include "mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>
#include <utility>
#include <vector>

#include "mixer_files.h"

namespace ondrel::audio {

namespace {

// The one mixer of the program, opened on first use.
class Mixer {
  public:
    static Mixer& Get() {
        // Built once, on the first call. A failed open is not retried, so every later call sees
        // the same error_.
        static Mixer mixer;
        return mixer;
    }

    bool open() const { return open_; }
    const std::string& error() const { return error_; }

    // Frees the chunks whose channel has finished.
    void FreeFinished() {
        // A pair is removed and its chunk freed only when Mix_Playing reports its channel idle;
        // chunks still sounding stay listed.
        std::erase_if(playing_, [](const std::pair<int, Mix_Chunk*>& p) {
            if (Mix_Playing(p.first)) return false;
            Mix_FreeChunk(p.second);
            return true;
        });
    }

    void Keep(int channel, Mix_Chunk* chunk) { playing_.emplace_back(channel, chunk); }

    // Replaces the piece of music, freeing the one before.
    void SetMusic(Mix_Music* music) {
        if (music_) {
            Mix_HaltMusic();
            Mix_FreeMusic(music_);
        }
        music_ = music;
    }
    Mix_Music* music() const { return music_; }

  private:
    Mixer() {
        // The host program (Qt) handles signals itself.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error_ = SDL_GetError();
            return;
        }
        // Stereo with a 2048-sample buffer. On failure the audio subsystem is shut again, so open_
        // stays false with nothing left initialised.
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
            error_ = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        PrepareMusicDecoders();
        open_ = true;
    }

    ~Mixer() {
        if (!open_) return;
        SetMusic(nullptr);
        // All channels are halted before their chunks are freed, so no chunk is freed while it
        // still plays.
        Mix_HaltChannel(-1);
        for (auto& [channel, chunk] : playing_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool open_ = false;
    std::string error_;
    std::vector<std::pair<int, Mix_Chunk*>> playing_;
    Mix_Music* music_ = nullptr;
};

SDL_RWops* ReadFrom(std::span<const uint8_t> wav) {
    // SDL_RWFromConstMem takes an int size, so spans beyond INT_MAX are refused rather than
    // truncated.
    if (wav.empty() || wav.size() > INT_MAX) return nullptr;
    return SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
}

// The mixer's loader; a null chunk and the reason when it refuses.
std::pair<Mix_Chunk*, std::string> LoadChunk(std::span<const uint8_t> wav) {
    if (wav.empty() || wav.size() > INT_MAX)
        return {nullptr, wav.empty() ? "the sound is empty" : "the sound is too large"};
    Mix_Chunk* chunk = LoadWaveChunk(wav);
    return {chunk, chunk ? std::string() : std::string(Mix_GetError())};
}

}  // namespace

std::string WaveDecodeError(std::span<const uint8_t> wav) {
    if (Mixer::Get().open()) {
        auto [chunk, error] = LoadChunk(wav);
        if (chunk) Mix_FreeChunk(chunk);
        return error;
    }
    // Without a device the mixer cannot load; its WAVE loader is SDL's, which needs none.
    SDL_RWops* source = ReadFrom(wav);
    if (!source) return wav.empty() ? "the sound is empty" : "the sound is too large";
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    // Passing 1 makes SDL close the source whether or not the load succeeds. A good load's samples
    // are freed at once, since only the verdict is wanted.
    if (!SDL_LoadWAV_RW(source, 1, &spec, &samples, &length)) return SDL_GetError();
    SDL_FreeWAV(samples);
    return {};
}

std::string PlayWave(std::span<const uint8_t> wav) {
    Mixer& mixer = Mixer::Get();
    if (!mixer.open()) return "no audio device: " + mixer.error();
    // Reaping first keeps playing_ from growing with every sound played.
    mixer.FreeFinished();
    auto [chunk, error] = LoadChunk(wav);
    if (!chunk) return error;
    // Channel -1 takes the first free channel, and 0 extra loops plays the sound once. When no
    // channel is free, the chunk is freed here because nothing else holds it.
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) {
        std::string reason = Mix_GetError();
        Mix_FreeChunk(chunk);
        return reason;
    }
    mixer.Keep(channel, chunk);
    return {};
}

std::string PlayMusicFile(const std::string& path) {
    Mixer& mixer = Mixer::Get();
    if (!mixer.open()) return "no audio device: " + mixer.error();
    // The previous piece is halted and freed before the new one opens, so a failed open leaves no
    // music.
    mixer.SetMusic(nullptr);
    Mix_Music* music = OpenMusicFile(path);
    if (!music) return Mix_GetError();
    mixer.SetMusic(music);
    if (Mix_PlayMusic(music, 1) != 0) return Mix_GetError();
    return {};
}

void StopMusic() {
    Mixer& mixer = Mixer::Get();
    if (mixer.open()) mixer.SetMusic(nullptr);
}

std::optional<int64_t> MusicPosition() {
    Mixer& mixer = Mixer::Get();
    if (!mixer.open() || !mixer.music() || !Mix_PlayingMusic()) return std::nullopt;
    const double seconds = Mix_GetMusicPosition(mixer.music());
    if (seconds < 0) return std::nullopt;
    // Truncated to whole milliseconds: 1.2345 s gives 1234. A negative position means the mixer
    // could not tell, and it is reported as nothing.
    return static_cast<int64_t>(seconds * 1000.0);
}

}  // namespace ondrel::audio
