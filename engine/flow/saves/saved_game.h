#pragma once

// Saving the game into numbered slots and loading it back.

#include <filesystem>

#include "state/engine_state.h"

namespace ondrel::engine {

// "slot" + n + ".sav" in the saves folder.
std::filesystem::path SlotPath(const EngineState& s, int n);

// Shows the saving notice and writes slot n. A failure is shown in a message box; the game goes
// on and an earlier save in that slot stays whole.
void SaveGame(EngineState& s, int n);

// Loads slot n and continues in the room it names. Nothing happens when the slot does not exist;
// a slot of another game or a damaged one is refused with a message box, changing nothing.
void LoadGame(EngineState& s, int n);

}  // namespace ondrel::engine
