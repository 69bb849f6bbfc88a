#pragma once

// A loaded game running with the player's own extensions (the real queue, interpreter, dispatch
// and music) on the fake platform, for tests of scripts without a window.

#include <string>
#include <vector>

#include "flow/game/game_extensions.h"
#include "loaded_game.h"

namespace ondrel::engine::test {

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
    GameExtensions extensions;
};

}  // namespace ondrel::engine::test
