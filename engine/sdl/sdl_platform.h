#pragma once

// The platform on SDL2: a renderer drawing into a back buffer of the game's size, presented
// scaled to the window; SDL2_ttf text; SDL2_mixer audio. Headless, it renders in software into a
// surface and needs no display or audio device.

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "sdl/scaled_copies.h"

namespace ondrel::engine {

class SdlPlatform : public Platform {
  public:
    explicit SdlPlatform(bool headless);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    void OpenWindow(const std::string& caption, int width, int height) override;
    bool ToggleFullScreen() override;
    bool CanDraw() override;
    void Clear(Color color) override;
    void Present() override;

    std::unique_ptr<Texture> CreateTexture(const Image& image) override;
    void DrawTexture(const Texture& texture, Box source, Box target, uint8_t alpha) override;
    void DrawLine(int x1, int y1, int x2, int y2, Color color) override;
    void FillBox(Box box, Color color) override;
    void FrameBox(Box box, Color color) override;
    Image ReadPixels() override;
    void WritePixels(const Image& image) override;

    FontId OpenFont(const std::string& family, int points) override;
    TextSize MeasureText(FontId font, const std::string& text) override;
    void DrawText(FontId font, int x, int y, const std::string& text, Color color,
                  std::optional<Color> background) override;

    WindowEvents PumpEvents() override;
    InputState PollInput() override;
    void ShowSystemCursor(bool shown) override;

    uint32_t Ticks() override;
    void Delay(uint32_t ms) override;

    void ShowMessageBox(const std::string& caption, const std::string& text) override;

    bool OpenMusic(const std::string& path) override;
    void PlayMusic() override;
    void StopMusic() override;
    bool MusicStopped() override;
    void SetMusicVolume(int volume) override;
    bool PlayWave(std::span<const uint8_t> wav) override;

    // The game's window; none while headless or before OpenWindow.
    SDL_Window* window() const { return window_; }

  private:
    void SetColor(Color color);
    void FreeFinishedWaves();

    bool headless_;
    bool audio_ = false;
    bool fullscreen_ = false;
    int width_ = 0, height_ = 0;
    int windowedw_ = 0, windowedh_ = 0;  // the window's size before full screen
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* backbuffer_ = nullptr;  // windowed target
    SDL_Texture* pixelwriter_ = nullptr;
    std::unique_ptr<ScaledCopies> scaledcopies_;  // software renderers only
    uint64_t textures_ = 0;                       // textures made, for their serials
    std::vector<TTF_Font*> fonts_;
    Mix_Music* music_ = nullptr;
    bool silentmidi_ = false;     // headless MIDI music, opened but never synthesized
    bool silentplaying_ = false;  // it plays, without end, until stopped
    bool loopwave_ = false;       // a MIDI file's rendering, looped by the mixer itself
    uint32_t loopms_ = 0;         // MIDI: restarted this long after it started (0: at its end)
    uint32_t playstart_ = 0;      // SDL ticks when the music last started
    std::vector<std::pair<int, Mix_Chunk*>> waves_;
    InputState latched_;  // presses seen as events since the last poll
};

}  // namespace ondrel::engine
