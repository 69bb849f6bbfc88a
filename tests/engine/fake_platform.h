/*
 * Stands in for the platform layer so core code can run without a window. Draw calls are kept as
 * DrawCall records, and textures carry only their sizes. ReadPixels hands back whatever image the
 * test puts in `surface`, while writes, presents, message boxes, the caption and cursor visibility
 * are all kept for later checks. Text measures 8 pixels per byte and 16 high, time stays at 0,
 * Delay returns at once, and music and sound report failure or a stopped state. OpenWindow resets
 * `surface` to a transparent black image of the window's size, so a test that wants other pixels
 * sets it after opening.
 */
#pragma once

// A platform without a screen for tests of the core: draws are recorded, the surface is an image
// the test can set, and every other call is answered plainly.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace ondrel::engine::test {

// One recorded DrawTexture call; the texture's size is all that tells which texture was drawn,
// since fake textures hold nothing else.
struct DrawCall {
    int texturewidth = 0, textureheight = 0;
    Box source, target;
    uint8_t alpha = 255;
};

class FakePlatform : public Platform {
  public:
    std::vector<DrawCall> draws;
    std::vector<Image> written;  // WritePixels calls
    Image surface;               // what ReadPixels returns
    int presents = 0;
    std::vector<std::pair<std::string, std::string>> boxes;
    bool cursorshown = true;
    std::string caption;

    void OpenWindow(const std::string& title, int width, int height) override {
        caption = title;
        surface = Image{width, height, std::vector<uint32_t>(std::size_t(width) * height, 0)};
    }
    // Flips the state and returns the new one; the window starts out windowed.
    bool ToggleFullScreen() override { return fullscreen_ = !fullscreen_; }
    bool CanDraw() override { return true; }
    void Clear(Color) override {}
    void Present() override { ++presents; }
    std::unique_ptr<Texture> CreateTexture(const Image& image) override {
        return std::make_unique<FakeTexture>(image.width, image.height);
    }
    void DrawTexture(const Texture& t, Box source, Box target, uint8_t alpha) override {
        // Textures reaching this call come from CreateTexture, so each one is a FakeTexture.
        const auto& f = static_cast<const FakeTexture&>(t);
        draws.push_back({f.width, f.height, source, target, alpha});
    }
    void DrawLine(int, int, int, int, Color) override {}
    void FillBox(Box, Color) override {}
    void FrameBox(Box, Color) override {}
    Image ReadPixels() override { return surface; }
    void WritePixels(const Image& image) override { written.push_back(image); }
    FontId OpenFont(const std::string&, int) override { return 0; }
    TextSize MeasureText(FontId, const std::string& text) override {
        // Counts bytes, not characters, so the two-byte UTF-8 "ü" measures 16 pixels wide.
        return {static_cast<int>(text.size()) * 8, 16};
    }
    void DrawText(FontId, int, int, const std::string&, Color, std::optional<Color>) override {}
    WindowEvents PumpEvents() override { return {}; }
    InputState PollInput() override { return {}; }
    void ShowSystemCursor(bool shown) override { cursorshown = shown; }
    uint32_t Ticks() override { return 0; }
    void Delay(uint32_t) override {}
    void ShowMessageBox(const std::string& caption, const std::string& text) override {
        boxes.emplace_back(caption, text);
    }
    bool OpenMusic(const std::string&) override { return false; }
    void PlayMusic() override {}
    void StopMusic() override {}
    bool MusicStopped() override { return true; }
    void SetMusicVolume(int) override {}
    bool PlayWave(std::span<const uint8_t>) override { return false; }

  private:
    // Keeps only the size of the image it was made from; no pixels are kept.
    struct FakeTexture : Texture {
        FakeTexture(int w, int h) : width(w), height(h) {}
        int width, height;
    };
    bool fullscreen_ = false;
};

}  // namespace ondrel::engine::test
