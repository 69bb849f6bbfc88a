/*
 * Fades the screen to black and back. CaptureSurface reads the back surface into `fadebuf` as
 * 0xRRGGBB. ShowStep writes a darkened copy, draws the panel in a game room, presents it and
 * pauses 12 ms. FadeOut darkens `fadebuf` in place, so each step darkens pixels that are already
 * darker, and then sets `fadedout`. FadeIn clears `fadedout` so that RenderFrame draws the room,
 * then darkens the unchanged capture less at each step.
 */
#include "rules/drawing/fade.h"

#include "rules/drawing/render_frame.h"
#include "state/extensions.h"

namespace ondrel::engine {

namespace {

constexpr uint32_t kFadePauseMs = 12;

void CaptureSurface(EngineState& s) {
    Image shot = s.platform->ReadPixels();
    s.fadebuf.resize(shot.pixels.size());
    // The alpha byte is dropped so that DarkenPixel only sees the colour channels; ShowStep puts
    // full alpha back.
    for (std::size_t i = 0; i < shot.pixels.size(); ++i) s.fadebuf[i] = shot.pixels[i] & 0xFFFFFFu;
}

void ShowStep(EngineState& s, const std::vector<uint32_t>& rgb) {
    Image frame{s.width(), s.height(), {}};
    frame.pixels.resize(rgb.size());
    for (std::size_t i = 0; i < rgb.size(); ++i) frame.pixels[i] = 0xFF000000u | rgb[i];
    s.platform->WritePixels(frame);
    // The panel is drawn over the written pixels, so this step's darkening does not apply to it.
    if (s.room().gameroom) s.extensions->DrawPanel(s);
    s.platform->Present();
    s.platform->Delay(kFadePauseMs);
}

}  // namespace

// Each channel is darkened on its own. For example, 0xC80000 at step 1 gives 200 - 25 = 175, so
// the result is 0xAF0000.
uint32_t DarkenPixel(uint32_t rgb, int i) {
    return (uint32_t{DarkenChannel((rgb >> 16) & 0xFF, i)} << 16) |
           (uint32_t{DarkenChannel((rgb >> 8) & 0xFF, i)} << 8) | DarkenChannel(rgb & 0xFF, i);
}

void FadeOut(EngineState& s) {
    CaptureSurface(s);
    for (int i = 1; i <= 9; ++i) {
        // The darkening builds up, because step i works on the output of step i - 1.
        for (uint32_t& px : s.fadebuf) px = DarkenPixel(px, i);
        ShowStep(s, s.fadebuf);
    }
    s.fadedout = true;
}

void FadeIn(EngineState& s) {
    // RenderFrame skips the background, objects and rain while `fadedout` is set, so it must be
    // cleared before the redraw.
    s.fadedout = false;
    RenderFrame(s);
    CaptureSurface(s);
    std::vector<uint32_t> shown(s.fadebuf.size());
    // Step 0 leaves every channel as it is (c - 0), so the last step shows the captured frame.
    for (int n = 8; n >= 0; --n) {
        for (std::size_t i = 0; i < shown.size(); ++i) shown[i] = DarkenPixel(s.fadebuf[i], n);
        ShowStep(s, shown);
    }
    s.fadedout = false;
}

}  // namespace ondrel::engine
