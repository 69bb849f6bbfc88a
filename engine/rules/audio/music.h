#pragma once

// Room music: one piece at a time, kept playing across rooms that name the same file, started
// again whenever it ends.

#include "state/engine_state.h"

namespace ondrel::engine {

// Starts, keeps or stops the music for the current room.
void PlayRoomMusic(EngineState& s);

// Starts the room's music again from the beginning when it has ended.
void LoopRoomMusic(EngineState& s);

// Volume of the music, 0..1000.
void SetMusicVolume(EngineState& s, int volume);

}  // namespace ondrel::engine
