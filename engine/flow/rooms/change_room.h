#pragma once

#include "state/engine_state.h"

namespace ondrel::engine {

// Makes rooms[room] the current room: caption, background, walk mask, sprite sets, music, rain,
// timers, "onroomenter" events, hover.
void ChangeRoom(EngineState& s, int room);

// The effect of the script command newgame.
void NewGame(EngineState& s);

}  // namespace ondrel::engine
