#pragma once

#include "state/engine_state.h"

namespace ondrel::engine {

// Fills sprite set k from instance k of rooms[room] (nothing when its name is empty). The table
// grows when k is past its end.
void LoadInstanceSprites(EngineState& s, int k, int room);

// The sprite-set slot an instance shows now: the sprite slot for anything but a character; for a
// character the walk or stand slot whose field equals `sprite` (the last match), else the sprite
// slot.
int CurrentSpriteSlot(const tobjrec& inst);

// The picture list instance k of the current room shows now; empty when it has no sprite set.
const PictureList& CurrentSpriteList(const EngineState& s, int k);

}  // namespace ondrel::engine
