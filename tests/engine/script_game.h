#pragma once

// A loaded game whose events go into the real queue and run through the interpreter, for tests of
// scripts without a window.

#include <string>
#include <vector>

#include "loaded_game.h"
#include "state/extensions.h"

namespace ondrel::engine::test {

// The queue and the interpreter; every other seam does nothing.
class ScriptExtensions : public Extensions {
  public:
    int RaiseEvent(EngineState& s, const teventrec& event) override;
    void RunActions(EngineState& s) override;
};

class ScriptGame {
  public:
    explicit ScriptGame(const GameBuilder& game);

    // Queues an event of `actions` owned by `owner` (each action's str5 := owner); its slot.
    int Queue(std::vector<tactionrec> actions, const std::string& owner = "",
              const std::string& event = "custom1");
    // The commands of the slot's remaining actions, in position order.
    std::vector<std::string> Remaining(int slot) const;
    // Runs `ticks` whole 25 ms steps.
    void Step(int ticks = 1);

    tobjrec& Instance(const std::string& room, const std::string& name);

    LoadedGame loaded;
    EngineState& state;
    ScriptExtensions extensions;
};

}  // namespace ondrel::engine::test
