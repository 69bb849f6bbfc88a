/*
 * Runs the windowed game in real time. After start-up and the loading text it builds the game,
 * then calls FrameTick once per loop with the platform's ticks and live input, as long as the
 * window is active and drawable.
 */
#include "runs/window/window_run.h"

#include <random>

#include "flow/frame/frame_tick.h"
#include "platform/stop_signals.h"
#include "rules/drawing/debug_view.h"
#include "rules/drawing/loading_text.h"
#include "runs/start/start_engine.h"

namespace ondrel::engine {

namespace {

constexpr uint32_t kIdleMs = 10;

void TakeEvents(EngineState& s, const WindowEvents& ev) {
    if (ev.mouse) {
        s.mousex = (*ev.mouse)[0];
        s.mousey = (*ev.mouse)[1];
    }
    if (ev.doubleclick) DebugDoubleClick(s, (*ev.doubleclick)[0], (*ev.doubleclick)[1]);
}

}  // namespace

int RunWindow(EngineState& s, const CommandLine& cl) {
    s.rng.seed(cl.seed ? *cl.seed : std::random_device{}());
    StartEngine(s, cl);
    ShowLoadingText(s);
    // Closing the window during the loading text ends the run before the game is built.
    if (s.platform->PumpEvents().quit) return 0;
    BuildGame(s, cl.saves, s.platform->Ticks());
    bool active = true;  // until the window says it lost the focus
    while (!s.exitrequested) {
        if (StopSignal()) return StopExitStatus();
        const WindowEvents ev = s.platform->PumpEvents();
        if (ev.quit) break;
        TakeEvents(s, ev);
        // The focus state changes only when an event reports it; otherwise the last value holds.
        if (ev.active) active = *ev.active;
        // The frame timer runs only while the window is active and can be drawn on.
        if (!active || !s.platform->CanDraw()) {
            s.platform->Delay(kIdleMs);
            continue;
        }
        FrameTick(s, s.platform->Ticks(), [&] { return s.platform->PollInput(); });
    }
    return 0;
}

}  // namespace ondrel::engine
