/*
 * Runs one engine frame. FrameTick does nothing until the platform can draw and shows the loading
 * text until a game is loaded. It runs RunScripts at most once per kScriptStepMs, merges each
 * input poll into the held keys and presses, and fires the click handlers on the press edge of
 * each mouse button. Then it updates hover, renders and presents. RunScripts does its per-step
 * work in a fixed order: rain, debug listing, keys, each live instance's hint clock and animation,
 * timers, queued actions, cursor and walking. Animation and timer ticks count steps and are
 * compared with millisecond intervals by multiplying by kStep.
 */
#include "flow/frame/frame_tick.h"

#include "rules/drawing/cursor.h"
#include "rules/drawing/debug_view.h"
#include "rules/drawing/loading_text.h"
#include "rules/drawing/rain.h"
#include "rules/drawing/render_frame.h"
#include "rules/languages/languages.h"
#include "rules/rooms/instance_sprites.h"
#include "rules/walking/walk.h"
#include "state/extensions.h"

namespace ondrel::engine {

namespace {

constexpr int kStep = static_cast<int>(kScriptStepMs);
constexpr int16_t kHintOver = -30;

// Script keys raise their events on every step while held; the two engine keys act once per
// press. Every key is forgotten after the step: what is still held comes back with the next poll.
void RunKeys(EngineState& s) {
    s.extensions->RaiseKeyEvents(s);
    if (s.keypresses[kKeyF4]) s.fullscreenon = s.platform->ToggleFullScreen();
    if (s.keypresses[kKeyF10]) ToggleDebugView(s);
    s.keys.fill(false);
    s.keypresses.fill(false);
}

// The hint counts down once per step. At the first step where hinttime is at or below zero but
// still above kHintOver, it is pinned to kHintOver and the hint is translated. Later steps then
// match neither branch, so each countdown translates the hint only once.
void RunHintClock(EngineState& s, tobjrec& inst) {
    if (inst.hinttime > 0) {
        inst.hinttime -= kStep;
    } else if (inst.hinttime > kHintOver) {
        inst.hinttime = kHintOver;
        inst.curhint = Translate(s, inst.hint);
    }
}

// A finished cycle counts down the "waitforanim" actions that wait for this instance.
void CountAnimationCycle(EngineState& s, const std::string& name) {
    for (teventrec& ev : s.eventqueue) {
        for (std::size_t p = 0; p < ev.actions.size(); ++p) {
            const tactionrec& seen = ev.actions[p];
            if (seen.command != "waitforanim" || seen.str1 != name) continue;
            tactionrec& act = ev.actions.Edit(p);
            act.num1 -= 1;
            // When the count reaches zero, the action is replaced by a default tactionrec, which
            // ends the wait. For example, num1 = 2 is cleared by two finished cycles.
            if (act.num1 <= 0) act = tactionrec{};
        }
    }
}

void Animate(EngineState& s, int k) {
    tobjrec& inst = s.room().objects[k];
    inst.animtick += 1;
    // The frame advances only once the counted steps span imagespeed milliseconds; animtick is
    // then reset.
    if (inst.animtick * kStep < inst.imagespeed) return;
    const int pictures = static_cast<int>(CurrentSpriteList(s, k).size());
    // At the last picture the cycle ends and the frame wraps to 0. With an empty sprite list,
    // pictures - 1 is -1, so every due tick counts as a finished cycle.
    if (inst.frame < pictures - 1) {
        inst.frame += 1;
    } else {
        CountAnimationCycle(s, inst.name);
        inst.frame = 0;
    }
    inst.animtick = 0;
}

void RunTimers(EngineState& s) {
    // Timer rows are indexed by instance slot, and only rows that have an instance slot in this
    // room are run.
    const int rows = std::min<int>(kTimerRows, static_cast<int>(s.room().objects.size()));
    for (int i = 0; i < rows; ++i) {
        for (int t = 0; t < kTimersPerRow; ++t) {
            TimerSlot& timer = s.timers[i][t];
            // Timers with an interval of -1 are skipped and never count.
            if (timer.interval == -1) continue;
            timer.count += 1;
            if (timer.count * kStep < timer.interval) continue;
            timer.count = 0;
            // The count is reset before this check, so the timer of a deleted slot keeps cycling
            // without raising anything.
            if (s.room().objects[i].name.empty()) continue;  // deleted since the timer was set
            for (std::size_t e = 0; e < s.room().objects[i].events.size(); ++e) {
                const teventrec& ev = s.room().objects[i].events[e];
                // Each ontimer event whose num1 equals this timer's index t is raised.
                if (ev.event == "ontimer" && ev.num1 == t) s.extensions->RaiseEvent(s, ev);
            }
        }
    }
}

}  // namespace

void RunScripts(EngineState& s) {
    if (s.room().weather == "Rain") MoveRain(s);
    BuildDebugListing(s);
    RunKeys(s);
    for (int k = 0; k < static_cast<int>(s.room().objects.size()); ++k) {
        tobjrec& inst = s.room().objects[k];
        if (inst.name.empty()) continue;
        RunHintClock(s, inst);
        if (inst.animated) Animate(s, k);
    }
    RunTimers(s);
    s.extensions->RunActions(s);
    AnimateCursor(s);
    WalkStep(s);
}

void FrameTick(EngineState& s, uint32_t now, const std::function<InputState()>& poll) {
    if (!s.platform->CanDraw()) return;
    if (!s.gameloaded) {
        ShowLoadingText(s);
        return;
    }
    s.framecount += 1;
    s.extensions->LoopRoomMusic(s);
    // Unsigned subtraction keeps this test correct even when the millisecond counter wraps around.
    if (now - s.lastscriptrun >= kScriptStepMs) {
        s.lastscriptrun = now;
        RunScripts(s);
    }
    // Polls between two steps add up, so that a tap seen by any of them reaches the next step.
    const InputState input = poll();
    for (int n = 0; n < kKeyCount; ++n) {
        s.keys[n] = s.keys[n] || input.keys[n];
        s.keypresses[n] = s.keypresses[n] || input.presses[n];
    }
    // Handlers fire only on the transition to pressed; holding the button down does not fire them
    // again.
    if (input.left && !s.leftpressed) {
        s.leftpressed = true;
        s.extensions->HandleClick(s);
    }
    if (input.right && !s.rightpressed) {
        s.rightpressed = true;
        s.extensions->HandleRightClick(s);
    }
    // Releasing the button clears the latch, so the next press fires again.
    if (!input.left) s.leftpressed = false;
    if (!input.right) s.rightpressed = false;
    s.extensions->UpdateHover(s);
    RenderFrame(s);
    s.platform->Present();
}

}  // namespace ondrel::engine
