/*
 * Turns the platform's mouse and key state into headless input lines, one frame at a time. The
 * previous frame's buttons, keys and mouse position are kept so that only changes are written.
 * Take is called once per frame with rising frame numbers, and End marks the last frame.
 */
#include "runs/window/input_recorder.h"

namespace ondrel::engine {

InputRecorder::InputRecorder(Platform& platform, uint32_t seed, std::ostream& out)
    : platform_(platform), out_(out) {
    // Flushed at once, so the seed line is kept even if the run stops before the first frame.
    out_ << "seed " << seed << "\n" << std::flush;
}

void InputRecorder::Add(ScriptInput in, std::vector<ScriptInput>& out) {
    out_ << FormatInput(in) << "\n" << std::flush;
    out.push_back(std::move(in));
}

std::optional<std::vector<ScriptInput>> InputRecorder::Take(int64_t frame) {
    const WindowEvents ev = platform_.PumpEvents();
    if (ev.quit) return std::nullopt;
    const InputState now = platform_.PollInput();
    std::vector<ScriptInput> out;
    auto at = [&](InputVerb verb) {
        ScriptInput in;
        in.frame = frame;
        in.verb = verb;
        in.x = ev.mouse ? (*ev.mouse)[0] : x_;
        in.y = ev.mouse ? (*ev.mouse)[1] : y_;
        return in;
    };
    // Edge-detected: a button held over several frames gives one click, on the frame it went down.
    const bool click = now.left && !left_, rclick = now.right && !right_;
    if (click) Add(at(InputVerb::kClick), out);
    if (rclick) Add(at(InputVerb::kRightClick), out);
    // A move is written only when no click was, and only when the reported position differs from
    // the last one.
    if (!click && !rclick && ev.mouse && ((*ev.mouse)[0] != x_ || (*ev.mouse)[1] != y_))
        Add(at(InputVerb::kMove), out);
    if (ev.mouse) {
        x_ = (*ev.mouse)[0];
        y_ = (*ev.mouse)[1];
    }
    for (int n = 0; n < kKeyCount; ++n) {
        // A tap between two polls shows only as a press.
        if (now.presses[n] || (now.keys[n] && !keys_[n])) {
            ScriptInput in;
            in.frame = frame;
            in.verb = InputVerb::kKey;
            in.key = n;
            Add(in, out);
        }
    }
    left_ = now.left;
    right_ = now.right;
    keys_ = now.keys;
    return out;
}

void InputRecorder::End(int64_t frame) {
    if (frame < 1) return;
    ScriptInput in;
    in.frame = frame;
    in.x = x_;
    in.y = y_;
    out_ << "# the recording ended after frame " << frame << "\n"
         << FormatInput(in) << "\n"
         << std::flush;
}

}  // namespace ondrel::engine
