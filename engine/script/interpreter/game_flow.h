#pragma once

// What commands ask of the game flow above the interpreter: entering a room, starting a new game,
// saving and loading slots. The player binds it to the game flow; the interpreter never includes
// that code.

#include <filesystem>

#include "state/engine_state.h"

namespace ondrel::engine {

class GameFlow {
  public:
    virtual ~GameFlow() = default;

    // Makes rooms[room] the current room, with everything entering it brings.
    virtual void ChangeRoom(EngineState& s, int room) = 0;
    // The rooms and inventory built afresh, in the start room.
    virtual void NewGame(EngineState& s) = 0;

    // Slot n: where it lies, writing it, and continuing from it.
    virtual std::filesystem::path SlotPath(const EngineState& s, int n) = 0;
    virtual void SaveGame(EngineState& s, int n) = 0;
    virtual void LoadGame(EngineState& s, int n) = 0;
};

}  // namespace ondrel::engine
