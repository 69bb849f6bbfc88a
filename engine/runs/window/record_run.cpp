/*
 * Runs the windowed game while recording its input. InputRecorder writes each frame's inputs into
 * a temporary file beside the target, and ScriptedFrames plays those same inputs, so the game sees
 * exactly what is recorded. The file is committed on every way out of the loop, an exception
 * included.
 */
#include "runs/window/record_run.h"

#include <fstream>
#include <random>

#include "ondrel/atomic_file.h"
#include "ondrel/errors.h"
#include "platform/stop_signals.h"
#include "rules/drawing/loading_text.h"
#include "runs/headless/headless_run.h"
#include "runs/headless/scripted_frames.h"
#include "runs/start/start_engine.h"
#include "runs/window/input_recorder.h"

namespace ondrel::engine {

namespace {

constexpr uint32_t kIdleMs = 10;

// The recording's lines go into a file beside the target as they happen; the file takes the
// target's name once the recording is whole.
class RecordingFile {
  public:
    explicit RecordingFile(const std::string& target)
        : target_(target), temp_(NewTempFileFor(target)), out_(temp_, std::ios::binary) {
        if (!out_) {
            DiscardTempFile(temp_);
            throw IoError(target + ": cannot write the recording");
        }
    }
    ~RecordingFile() {
        if (!committed_) DiscardTempFile(temp_);
    }
    RecordingFile(const RecordingFile&) = delete;
    RecordingFile& operator=(const RecordingFile&) = delete;

    std::ostream& stream() { return out_; }

    // committed_ is set before CommitTempFile, so the destructor leaves the temporary file alone
    // even if that call throws; a failed close throws first, and the destructor discards the file.
    void Commit() {
        out_.close();
        if (!out_) throw IoError(target_ + ": cannot write the recording");
        committed_ = true;
        CommitTempFile(temp_, target_);
    }

  private:
    std::string target_;
    std::filesystem::path temp_;
    std::ofstream out_;
    bool committed_ = false;
};

}  // namespace

int RunRecording(EngineState& s, const CommandLine& cl) {
    // The seed drives the game's random numbers and heads the recording, so a replay with it draws
    // the same ones.
    const uint32_t seed = cl.seed ? *cl.seed : std::random_device{}();
    s.rng.seed(seed);
    Platform& platform = *s.platform;
    RecordingFile file(cl.record);  // an unwritable path is refused before the window opens
    InputRecorder recorder(platform, seed, file.stream());
    int64_t played = 0;
    try {
        StartEngine(s, cl);
        ShowLoadingText(s);
        BuildGame(s, cl.saves, 0);
        ScriptedFrames player(s);
        uint32_t start = platform.Ticks();
        while (!s.exitrequested && !StopSignal()) {
            if (!platform.CanDraw()) {  // minimised: game time stands still
                if (platform.PumpEvents().quit) break;
                platform.Delay(kIdleMs);
                // Shifts the frame clock so the played frames end now: with 40 frames played, 25
                // ms steps and tick 5000, start becomes 4000, so no burst of frames follows the
                // restore.
                start = platform.Ticks() - static_cast<uint32_t>(played * kScriptStepMs);
                continue;
            }
            const int64_t frame = played + 1;
            const std::optional<std::vector<ScriptInput>> inputs = recorder.Take(frame);
            if (!inputs) break;
            std::vector<const ScriptInput*> list;
            for (const ScriptInput& in : *inputs) list.push_back(&in);
            player.Play(frame, list);
            played = frame;
            const uint32_t due = start + static_cast<uint32_t>(frame * kScriptStepMs);
            const uint32_t now = platform.Ticks();
            // The signed difference copes with the 32-bit tick counter wrapping, and a late frame
            // gets no delay; start 1000, frame 3, now 1060 gives due 1075 and a 15 ms delay.
            if (static_cast<int32_t>(due - now) > 0) platform.Delay(due - now);
        }
    } catch (...) {
        // An error still leaves a whole recording up to the last played frame, then propagates.
        recorder.End(played);
        file.Commit();
        throw;
    }
    recorder.End(played);
    file.Commit();
    if (StopSignal()) return StopExitStatus();
    if (!cl.dumpstate.empty()) WriteDump(s, cl.dumpstate);
    return 0;
}

}  // namespace ondrel::engine
