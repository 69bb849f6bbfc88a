#pragma once

// The checks of "expect" lines against the running game.

#include <ostream>
#include <string>
#include <utility>

#include "runs/headless/input_script.h"
#include "state/engine_state.h"

namespace ondrel::engine {

struct ExpectResult {
    bool ok = false;
    std::string found;  // what the game holds, said the way the line would say it
};

ExpectResult CheckExpectation(const EngineState& s, const Expectation& e);

// Reports checked expectations: with `tap` each one as a TAP line on `out` and failures counted;
// without it the first failure ends the run (FatalError naming `file` and the line).
class ExpectationReport {
  public:
    ExpectationReport(bool tap, std::ostream& out, std::string file)
        : tap_(tap), out_(out), file_(std::move(file)) {}

    void Checked(const ScriptInput& in, const ExpectResult& result);
    // An expectation of a frame the run never reached.
    void NotReached(const ScriptInput& in);
    // Writes the TAP plan; the exit status: 1 when an expectation failed.
    int Finish();

  private:
    bool tap_;
    std::ostream& out_;
    std::string file_;
    int count_ = 0, failed_ = 0;
};

}  // namespace ondrel::engine
