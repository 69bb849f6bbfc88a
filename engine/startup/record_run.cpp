/*
 * Runs the game in its window while an InputRecorder captures input frame by frame, paced at
 * kScriptStepMs so the recording matches headless stepping. Each frame takes that frame's inputs
 * from the recorder, hands them to ScriptedFrames::Play, then sleeps until the frame is due. The
 * recording is written to cl.record whether the run ends normally or by exception.
 */
#include "startup/record_run.h"

#include <random>

#include "headless/headless_run.h"
#include "headless/input_recorder.h"
#include "headless/scripted_frames.h"
#include "ondrel/record_file.h"
#include "startup/start_engine.h"

namespace ondrel::engine {

namespace {

constexpr uint32_t kIdleMs = 10;

void WriteText(const std::string& path, const std::string& text) {
    WriteFileBytes(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace

int RunRecording(EngineState& s, const CommandLine& cl) {
    const uint32_t seed = cl.seed ? *cl.seed : std::random_device{}();
    s.rng.seed(seed);
    Platform& platform = *s.platform;
    InputRecorder recorder(platform, seed);
    int64_t played = 0;
    try {
        StartEngine(s, cl);
        ShowLoadingText(s);
        BuildGame(s, cl.saves, 0);
        ScriptedFrames player(s);
        uint32_t start = platform.Ticks();
        while (!s.exitrequested) {
            if (!platform.CanDraw()) {  // minimised: game time stands still
                if (platform.PumpEvents().quit) break;
                platform.Delay(kIdleMs);
                // Shifts the start so the frames already played look just elapsed, so that after
                // restoring no frames rush to catch up; with 40 frames played, start becomes now
                // minus 1000 ms.
                start = platform.Ticks() - static_cast<uint32_t>(played * kScriptStepMs);
                continue;
            }
            const int64_t frame = played + 1;
            const std::optional<std::vector<ScriptInput>> inputs = recorder.Take(frame);
            // When the recorder yields no inputs for the next frame, the run ends.
            if (!inputs) break;
            std::vector<const ScriptInput*> list;
            for (const ScriptInput& in : *inputs) list.push_back(&in);
            player.Play(frame, list);
            played = frame;
            const uint32_t due = start + static_cast<uint32_t>(frame * kScriptStepMs);
            const uint32_t now = platform.Ticks();
            // The signed difference survives tick wraparound; a late frame (due at or before now)
            // runs the next one without delay.
            if (static_cast<int32_t>(due - now) > 0) platform.Delay(due - now);
        }
    } catch (...) {
        // The input seen so far is saved before rethrowing.
        recorder.End(played);
        WriteText(cl.record, recorder.text());
        throw;
    }
    recorder.End(played);
    WriteText(cl.record, recorder.text());
    if (!cl.dumpstate.empty()) WriteDump(s, cl.dumpstate);
    return 0;
}

}  // namespace ondrel::engine
