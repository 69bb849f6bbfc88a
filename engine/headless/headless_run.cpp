#include "headless/headless_run.h"

#include <algorithm>
#include <map>
#include <random>

#include "frame/debug_view.h"
#include "frame/frame_tick.h"
#include "headless/input_script.h"
#include "headless/state_dump.h"
#include "ondrel/record_file.h"
#include "startup/fatal.h"
#include "startup/start_engine.h"
#include "startup/stop_signals.h"

namespace ondrel::engine {

namespace {

// Two clicks on the same point at most this many frames apart make a double click.
constexpr int64_t kDoubleClickFrames = 20;

std::vector<ScriptInput> ReadInputFile(const std::string& path) {
    if (path.empty()) return {};
    std::vector<uint8_t> bytes = ReadFileBytes(path);
    try {
        return ParseInputScript(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const InputScriptError& e) {
        throw FatalError("Input file", path + ": " + e.what());
    }
}

struct LastClick {
    int64_t frame = -kDoubleClickFrames - 1;
    int32_t x = 0, y = 0;
};

}  // namespace

void WriteScreenshot(EngineState& s, const std::string& path) {
    WriteFileBytes(path, EncodePng(s.platform->ReadPixels()));
}

void WriteDump(const EngineState& s, const std::string& path) {
    const std::string text =
        DumpState(s).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    WriteFileBytes(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

int RunHeadless(EngineState& s, const CommandLine& cl) {
    const std::vector<ScriptInput> inputs = ReadInputFile(cl.input);
    std::multimap<int64_t, const ScriptInput*> byframe;
    int64_t lastinput = 0;
    for (const ScriptInput& in : inputs) {
        byframe.emplace(in.frame, &in);
        lastinput = std::max(lastinput, in.frame);
    }
    s.rng.seed(cl.seed ? *cl.seed : std::random_device{}());

    StartEngine(s, cl);
    ShowLoadingText(s);
    BuildGame(s, cl.saves, 0);

    const int64_t frames = cl.ticks ? *cl.ticks : lastinput;
    LastClick lastclick;
    for (int64_t f = 1; f <= frames && !s.exitrequested; ++f) {
        if (StopSignal()) return StopExitStatus();
        InputState poll;
        auto [first, last] = byframe.equal_range(f);
        for (auto it = first; it != last; ++it) {
            const ScriptInput& in = *it->second;
            switch (in.verb) {
                case InputVerb::kClick:
                    poll.left = true;
                    if (f - lastclick.frame <= kDoubleClickFrames && lastclick.x == in.x &&
                        lastclick.y == in.y)
                        DebugDoubleClick(s, in.x, in.y);
                    lastclick = {f, in.x, in.y};
                    [[fallthrough]];
                case InputVerb::kMove:
                    s.mousex = in.x;
                    s.mousey = in.y;
                    break;
                case InputVerb::kRightClick:
                    poll.right = true;
                    s.mousex = in.x;
                    s.mousey = in.y;
                    break;
                case InputVerb::kKey:
                    poll.keys[in.key] = poll.presses[in.key] = true;
                    break;
                case InputVerb::kDump:
                case InputVerb::kScreenshot:
                    break;
            }
        }
        FrameTick(s, static_cast<uint32_t>(f * kScriptStepMs), [&] { return poll; });
        for (auto it = first; it != last; ++it) {
            const ScriptInput& in = *it->second;
            if (in.verb == InputVerb::kDump) WriteDump(s, in.file);
            if (in.verb == InputVerb::kScreenshot) WriteScreenshot(s, in.file);
        }
    }
    if (!cl.dumpstate.empty()) WriteDump(s, cl.dumpstate);
    if (!cl.screenshot.empty()) WriteScreenshot(s, cl.screenshot);
    return 0;
}

}  // namespace ondrel::engine
