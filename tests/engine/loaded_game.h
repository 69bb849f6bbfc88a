#pragma once

// A game built by GameBuilder, started and loaded into an EngineState on the fake platform.

#include <string>
#include <vector>

#include "fake_platform.h"
#include "game_builder.h"
#include "state/engine_state.h"
#include "state/extensions.h"
#include "test_support.h"

namespace ondrel::engine::test {

// Keeps the events raised through it in a queue of its own.
class RecordingExtensions : public Extensions {
  public:
    std::vector<teventrec> raised;
    int RaiseEvent(EngineState&, const teventrec& event) override {
        raised.push_back(event);
        return static_cast<int>(raised.size()) - 1;
    }
};

class LoadedGame {
  public:
    // Writes and loads the game; loading errors propagate.
    explicit LoadedGame(const GameBuilder& game);

    EngineState state;
    FakePlatform platform;
    RecordingExtensions extensions;

    const troom& Room(const std::string& name) const;
    std::vector<std::string> InstanceNames(const std::string& room) const;

  private:
    ondrel::test::ScratchFolder folder_;
};

}  // namespace ondrel::engine::test
