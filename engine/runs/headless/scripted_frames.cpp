/*
 * Turns one frame's scripted mouse and key inputs into a single InputState poll and runs FrameTick
 * at that frame's game time. Across calls the object keeps the frame and position of the last
 * click, so a later click can count as a double click.
 */
#include "runs/headless/scripted_frames.h"

#include "flow/frame/frame_tick.h"
#include "rules/drawing/debug_view.h"

namespace ondrel::engine {

namespace {

constexpr int64_t kDoubleClickFrames = 20;

}  // namespace

void ScriptedFrames::Play(int64_t frame, const std::vector<const ScriptInput*>& inputs) {
    InputState poll;
    for (const ScriptInput* in : inputs) {
        switch (in->verb) {
            case InputVerb::kClick:
                poll.left = true;
                // Example: a click at (10, 20) on frame 100 and another there on frame 120 are 20
                // frames apart, so DebugDoubleClick runs; on frame 121 it would not. The starting
                // lastclickframe_ of -1000 keeps a first click from matching.
                if (frame - lastclickframe_ <= kDoubleClickFrames && lastclickx_ == in->x &&
                    lastclicky_ == in->y)
                    DebugDoubleClick(s_, in->x, in->y);
                lastclickframe_ = frame;
                lastclickx_ = in->x;
                lastclicky_ = in->y;
                // A click also moves the mouse to its point.
                [[fallthrough]];
            case InputVerb::kMove:
                s_.mousex = in->x;
                s_.mousey = in->y;
                break;
            case InputVerb::kRightClick:
                poll.right = true;
                s_.mousex = in->x;
                s_.mousey = in->y;
                break;
            case InputVerb::kKey:
                // A key counts as both held and newly pressed for this frame only; the next
                // frame's poll starts cleared.
                poll.keys[in->key] = poll.presses[in->key] = true;
                break;
            default:
                break;
        }
    }
    // Frame F runs at F * kScriptStepMs ms. The poll lambda returns the same state every time it
    // is called within this tick.
    FrameTick(s_, static_cast<uint32_t>(frame * kScriptStepMs), [&] { return poll; });
}

}  // namespace ondrel::engine
