#pragma once

// Frames played from inputs of the headless input format, by a headless run and by a recording
// alike, so that a recorded game replays exactly: frame F runs at F * 25 ms of game time.

#include <cstdint>
#include <vector>

#include "runs/headless/input_script.h"
#include "state/engine_state.h"

namespace ondrel::engine {

class ScriptedFrames {
  public:
    explicit ScriptedFrames(EngineState& s) : s_(s) {}

    // Plays frame `frame` with its mouse and key inputs (other verbs are left to the caller).
    // Two clicks on one point at most 20 frames apart make a double click.
    void Play(int64_t frame, const std::vector<const ScriptInput*>& inputs);

  private:
    EngineState& s_;
    int64_t lastclickframe_ = -1000;
    int32_t lastclickx_ = 0, lastclicky_ = 0;
};

}  // namespace ondrel::engine
