#pragma once

// The narrow interface between the game core and the machine it runs on: window and drawing
// surface, pictures, text, input, timers, message boxes and audio. The core never sees SDL.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ondrel/png_image.h"

namespace ondrel::engine {

// The application's own name, as the desktop shows it.
inline constexpr const char* kApplicationTitle = "Kelvath";

struct Color {
    uint8_t r = 0, g = 0, b = 0;
};

inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kGray{128, 128, 128};
inline constexpr Color kGreen{0, 128, 0};

// Left, top, width, height in surface pixels.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

// A picture uploaded for drawing; owned by the core, created by the platform.
class Texture {
  public:
    virtual ~Texture() = default;
};

using FontId = int;

struct TextSize {
    int width = 0, height = 0;
};

// Script keys 0..2 and the two engine keys, by number.
enum KeyNumber { kKeySpace = 0, kKeyEnter = 1, kKeyEscape = 2, kKeyF4 = 3, kKeyF10 = 4 };
inline constexpr int kKeyCount = 5;

// What one input poll reads: keys and mouse buttons that are down now or were pressed since the
// last poll (so a quick tap between two polls is not lost), and which keys were pressed anew
// (a key held down is pressed once, however long it repeats).
struct InputState {
    std::array<bool, kKeyCount> keys{};
    std::array<bool, kKeyCount> presses{};
    bool left = false, right = false;
};

// What happened in the window since the last look.
struct WindowEvents {
    bool quit = false;
    std::optional<std::array<int, 2>> mouse;        // last mouse position, surface pixels
    std::optional<std::array<int, 2>> doubleclick;  // position of a left double click
    std::optional<bool> active;                     // the window gained or lost the focus
};

class Platform {
  public:
    virtual ~Platform() = default;

    // Window and drawing surface.
    virtual void OpenWindow(const std::string& caption, int width, int height) = 0;
    virtual bool ToggleFullScreen() = 0;  // returns true when now full screen
    virtual bool CanDraw() = 0;           // false while minimised
    virtual void Clear(Color color) = 0;
    virtual void Present() = 0;

    // Pictures. Pixels are 0xAARRGGBB; alpha 0 is not drawn.
    virtual std::unique_ptr<Texture> CreateTexture(const Image& image) = 0;
    // Draws `source` of the texture stretched into `target`, at opacity `alpha` (255 = opaque).
    virtual void DrawTexture(const Texture& texture, Box source, Box target, uint8_t alpha) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2, Color color) = 0;
    virtual void FillBox(Box box, Color color) = 0;
    virtual void FrameBox(Box box, Color color) = 0;
    // The whole back surface, and writing it back unblended.
    virtual Image ReadPixels() = 0;
    virtual void WritePixels(const Image& image) = 0;

    // Text. `family` is a face name; the closest installed face is used.
    virtual FontId OpenFont(const std::string& family, int points) = 0;
    virtual TextSize MeasureText(FontId font, const std::string& text) = 0;
    // With `background` the text's box is filled first; without it the text is drawn transparent.
    virtual void DrawText(FontId font, int x, int y, const std::string& text, Color color,
                          std::optional<Color> background) = 0;

    // Input.
    virtual WindowEvents PumpEvents() = 0;
    virtual InputState PollInput() = 0;
    virtual void ShowSystemCursor(bool shown) = 0;

    // Timers: milliseconds since start, and a pause.
    virtual uint32_t Ticks() = 0;
    virtual void Delay(uint32_t ms) = 0;

    // A message box with one OK button; returns when it is closed.
    virtual void ShowMessageBox(const std::string& caption, const std::string& text) = 0;

    // Audio: one music stream, one-shot waves.
    virtual bool OpenMusic(const std::string& path) = 0;
    virtual void PlayMusic() = 0;
    virtual void StopMusic() = 0;
    virtual bool MusicStopped() = 0;
    virtual void SetMusicVolume(int volume) = 0;  // 0..1000
    virtual bool PlayWave(std::span<const uint8_t> wav) = 0;
};

}  // namespace ondrel::engine
