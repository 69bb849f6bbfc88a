#pragma once

// The platform in a web page: the SDL platform drawing into the page's canvas, with what a
// browser needs differently. Each presented frame hands control back to the browser until its
// next animation frame (the blocking loops above stay as they are; the build's ASYNCIFY unwinds
// and resumes them), message boxes are overlays on the page, and full screen is the page's.

#include "sdl/sdl_platform.h"

namespace ondrel::engine {

class WebPlatform : public SdlPlatform {
  public:
    explicit WebPlatform(bool headless);

    void OpenWindow(const std::string& caption, int width, int height) override;
    bool ToggleFullScreen() override;
    void Present() override;
    void ShowMessageBox(const std::string& caption, const std::string& text) override;

  private:
    bool headless_;
};

}  // namespace ondrel::engine
