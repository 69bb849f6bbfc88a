/*
 * Runs the game without a player. The input file is read once to check every line and to find its
 * seed and last frame. The engine is then seeded and built, and the file is read again so its
 * inputs can be played frame by frame. After each frame, that frame's dump, screenshot and expect
 * inputs act on the state the frame left. Expectations past the last played frame count as
 * failures. The optional final dump and screenshot are written before the report's exit status is
 * returned.
 */
#include "runs/headless/headless_run.h"

#include <iostream>
#include <random>

#include "ondrel/record_file.h"
#include "ondrel/shown_json.h"
#include "platform/stop_signals.h"
#include "rules/drawing/loading_text.h"
#include "runs/headless/expectations.h"
#include "runs/headless/input_file.h"
#include "runs/headless/input_script.h"
#include "runs/headless/scripted_frames.h"
#include "runs/headless/state_dump.h"
#include "runs/start/start_engine.h"
#include "state/fatal.h"

namespace ondrel::engine {

namespace {

// The first reading of the input file: every line checked before the game starts.
struct InputSummary {
    std::optional<uint32_t> seed;
    int64_t lastframe = 0;
};

InputSummary CheckInputFile(const std::string& path) {
    InputSummary summary;
    if (path.empty()) return summary;
    InputFile file(path);
    while (std::optional<ScriptInput> in = file.Next()) {
        if (in->verb == InputVerb::kDump || in->verb == InputVerb::kScreenshot)
            file.OutputPath(*in);
        // Frames never go back in the file, so the last line's frame is the last frame.
        summary.lastframe = in->frame;
    }
    summary.seed = file.seed();
    return summary;
}

}  // namespace

void WriteScreenshot(EngineState& s, const std::string& path) {
    WriteFileBytes(path, EncodePng(s.platform->ReadPixels()));
}

void WriteDump(const EngineState& s, const std::string& path) {
    const std::string text = ShownJson(DumpState(s)).dump(2) + "\n";
    WriteFileBytes(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

int RunHeadless(EngineState& s, const CommandLine& cl) {
    const InputSummary summary = CheckInputFile(cl.input);
    // A seed on the command line wins over the file's.
    const std::optional<uint32_t> seed = cl.seed ? cl.seed : summary.seed;
    // With no seed from either source, the generator is seeded from std::random_device and the run
    // is not repeatable.
    s.rng.seed(seed ? *seed : std::random_device{}());

    StartEngine(s, cl);
    ShowLoadingText(s);
    BuildGame(s, cl.saves, 0);

    // The second reading plays the inputs frame by frame; frames never go back in the file.
    std::optional<InputFile> file;
    if (!cl.input.empty()) file.emplace(cl.input);
    std::optional<ScriptInput> next = file ? file->Next() : std::nullopt;
    ExpectationReport report(cl.check, std::cout, cl.input);
    // A tick count on the command line replaces the file's last frame, so a shorter run leaves
    // later expectations unreached.
    const int64_t frames = cl.ticks ? *cl.ticks : summary.lastframe;
    ScriptedFrames player(s);
    std::vector<ScriptInput> inputs;
    std::vector<const ScriptInput*> list;
    for (int64_t f = 1; f <= frames && !s.exitrequested; ++f) {
        // A stop signal ends the run at once, skipping the final dump, screenshot and report.
        if (StopSignal()) return StopExitStatus();
        inputs.clear();
        // Inputs of later frames wait in next until their frame comes.
        for (; next && next->frame == f; next = file->Next()) inputs.push_back(std::move(*next));
        list.clear();
        // Pointers are taken only after inputs is filled, since pushing could move its elements.
        for (const ScriptInput& in : inputs) list.push_back(&in);
        player.Play(f, list);
        for (const ScriptInput& in : inputs) {
            if (in.verb == InputVerb::kDump) WriteDump(s, file->OutputPath(in));
            if (in.verb == InputVerb::kScreenshot) WriteScreenshot(s, file->OutputPath(in));
            if (in.verb == InputVerb::kExpect) report.Checked(in, CheckExpectation(s, in.expect));
        }
    }
    // Inputs left after the loop are not played; only their expectations are reported, as not
    // reached.
    for (; next; next = file->Next())
        if (next->verb == InputVerb::kExpect) report.NotReached(*next);
    if (!cl.dumpstate.empty()) WriteDump(s, cl.dumpstate);
    if (!cl.screenshot.empty()) WriteScreenshot(s, cl.screenshot);
    return report.Finish();
}

}  // namespace ondrel::engine
