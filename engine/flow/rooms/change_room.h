#pragma once

#include "state/engine_state.h"

namespace ondrel::engine {

// Makes rooms[room] the current room: caption, background, walk mask, sprite sets, music, rain,
// timers, "onroomenter" events, hover.
void ChangeRoom(EngineState& s, int room);

// The first picture of the room's background set becomes the background drawn.
void LoadBackground(EngineState& s, const troom& room);

// Sets up row i of the timers from the "ontimer" events of instance i of the current room.
void SetupTimers(EngineState& s, int i);

// The effect of the script command newgame.
void NewGame(EngineState& s);

}  // namespace ondrel::engine
