#pragma once

// Reads the window's mouse and keys through the platform, frame by frame, and keeps them as
// lines of the headless input format: a move when the mouse moved, a click or rclick when a
// button went down, a key when a key went down. Each line goes to the output as it happens.

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "runs/headless/input_script.h"

namespace ondrel::engine {

class InputRecorder {
  public:
    // Writes the seed line first.
    InputRecorder(Platform& platform, uint32_t seed, std::ostream& out);

    // The inputs of frame `frame`, also written out; nullopt when the window was closed.
    std::optional<std::vector<ScriptInput>> Take(int64_t frame);
    // Marks the last frame played, so that a replay runs as long (a move to where the mouse is).
    void End(int64_t frame);

  private:
    void Add(ScriptInput in, std::vector<ScriptInput>& out);

    Platform& platform_;
    std::ostream& out_;
    int32_t x_ = 0, y_ = 0;  // where the game last saw the mouse
    bool left_ = false, right_ = false;
    std::array<bool, kKeyCount> keys_{};
};

}  // namespace ondrel::engine
