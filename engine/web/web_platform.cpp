#include "web/web_platform.h"

#include <emscripten.h>

#include <iostream>

// Resumes on the browser's next animation frame. The page notes when the first frame showed.
EM_JS(void, WaitForAnimationFrame, (), {
    if (!Module.ondrelFirstFrame) Module.ondrelFirstFrame = performance.now();
    Asyncify.handleSleep(function(wakeUp) { requestAnimationFrame(function() { wakeUp(); }); });
});

// The page's overlay with one OK button; resumes when it is closed.
EM_JS(void, ShowOverlay, (const char* caption, const char* text), {
    const c = UTF8ToString(caption), t = UTF8ToString(text);
    Asyncify.handleSleep(function(wakeUp) { Module.ondrelMessage(c, t, wakeUp); });
});

EM_JS(void, FitCanvas, (int width, int height), { Module.ondrelFitCanvas(width, height); });

EM_JS(int, TogglePageFullScreen, (), { return Module.ondrelToggleFullScreen() ? 1 : 0; });

namespace ondrel::engine {

WebPlatform::WebPlatform(bool headless) : SdlPlatform(headless), headless_(headless) {
    // The page turns taps, long presses and two-finger taps into clicks itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

void WebPlatform::OpenWindow(const std::string& caption, int width, int height) {
    SdlPlatform::OpenWindow(caption, width, height);
    if (!headless_) FitCanvas(width, height);
}

bool WebPlatform::ToggleFullScreen() {
    return headless_ ? SdlPlatform::ToggleFullScreen() : TogglePageFullScreen() != 0;
}

void WebPlatform::Present() {
    SdlPlatform::Present();
    if (!headless_) WaitForAnimationFrame();
}

void WebPlatform::ShowMessageBox(const std::string& caption, const std::string& text) {
    std::cerr << caption << ": " << text << "\n";
    if (!headless_) ShowOverlay(caption.c_str(), text.c_str());
}

}  // namespace ondrel::engine
