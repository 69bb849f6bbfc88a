/*
 * Runs the game with no person at the controls: it reads a scripted input file, seeds the random
 * draws, starts the engine and plays a set number of frames. Inputs are grouped by frame number,
 * so each frame passes only its own inputs to ScriptedFrames and then writes that frame's dumps
 * and screenshots and checks its expectations. Expectations on frames that were never played are
 * reported as not reached, and the report's Finish gives the exit status. A stop signal seen
 * between frames ends the run with the stop exit status.
 */
#include "headless/headless_run.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <random>

#include "headless/expectations.h"
#include "headless/input_script.h"
#include "headless/scripted_frames.h"
#include "headless/state_dump.h"
#include "ondrel/record_file.h"
#include "startup/fatal.h"
#include "startup/start_engine.h"
#include "startup/stop_signals.h"

namespace ondrel::engine {

namespace {

InputScript ReadInputFile(const std::string& path) {
    // No input file gives an empty script with no inputs and no seed, so without a tick count no
    // frames are played.
    if (path.empty()) return {};
    std::vector<uint8_t> bytes = ReadFileBytes(path);
    try {
        return ParseInputScript(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const InputScriptError& e) {
        // Parse errors already carry their line number, and this adds the file path in front.
        throw FatalError("Input file", path + ": " + e.what());
    }
}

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
    const InputScript script = ReadInputFile(cl.input);
    // Pointers into script.inputs stay valid because script is const and outlives the loop; inputs
    // for one frame keep their file order.
    std::map<int64_t, std::vector<const ScriptInput*>> byframe;
    int64_t lastinput = 0;
    for (const ScriptInput& in : script.inputs) {
        byframe[in.frame].push_back(&in);
        lastinput = std::max(lastinput, in.frame);
    }
    // A seed on the command line wins over the file's.
    const std::optional<uint32_t> seed = cl.seed ? cl.seed : script.seed;
    // With no seed from either place, a fresh system draw makes the run unrepeatable.
    s.rng.seed(seed ? *seed : std::random_device{}());

    StartEngine(s, cl);
    ShowLoadingText(s);
    BuildGame(s, cl.saves, 0);

    ExpectationReport report(cl.check, std::cout, cl.input);
    // Example: inputs on frames 3 and 40 and no tick count give 40 frames; a tick count of 10
    // stops after frame 10 and leaves frame 40's expectations unreached.
    const int64_t frames = cl.ticks ? *cl.ticks : lastinput;
    ScriptedFrames player(s);
    int64_t played = 0;
    // A shared empty list for frames with no inputs, so a reference can be bound in either case.
    static const std::vector<const ScriptInput*> kNone;
    for (int64_t f = 1; f <= frames && !s.exitrequested; ++f) {
        // Returns at once, skipping the final dump, the screenshot and the report.
        if (StopSignal()) return StopExitStatus();
        auto it = byframe.find(f);
        const std::vector<const ScriptInput*>& inputs = it == byframe.end() ? kNone : it->second;
        player.Play(f, inputs);
        // The last frame actually played, since an exit request can end the loop early.
        played = f;
        for (const ScriptInput* in : inputs) {
            if (in->verb == InputVerb::kDump) WriteDump(s, in->file);
            if (in->verb == InputVerb::kScreenshot) WriteScreenshot(s, in->file);
            if (in->verb == InputVerb::kExpect)
                report.Checked(*in, CheckExpectation(s, in->expect));
        }
    }
    // An expect on any frame after the last one played is reported, whether the loop stopped on
    // the tick count or on an exit request.
    for (const ScriptInput& in : script.inputs)
        if (in.verb == InputVerb::kExpect && in.frame > played) report.NotReached(in);
    if (!cl.dumpstate.empty()) WriteDump(s, cl.dumpstate);
    if (!cl.screenshot.empty()) WriteScreenshot(s, cl.screenshot);
    return report.Finish();
}

}  // namespace ondrel::engine
