#pragma once

// The game flow the interpreter's commands reach: rooms and new games, saved-game slots.

#include "script/interpreter/game_flow.h"

namespace ondrel::engine {

class PlayerFlow : public GameFlow {
  public:
    void ChangeRoom(EngineState& s, int room) override;
    void NewGame(EngineState& s) override;
    std::filesystem::path SlotPath(const EngineState& s, int n) override;
    void SaveGame(EngineState& s, int n) override;
    void LoadGame(EngineState& s, int n) override;
};

}  // namespace ondrel::engine
