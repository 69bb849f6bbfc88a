#pragma once

// The small scripts the engine writes itself: walk to a subject and take it, walk through a door,
// walk on the floor, say that the held subject does not fit.

#include <optional>

#include "state/engine_state.h"

namespace ondrel::engine {

// "onpickup" of instance k of the current room, clicked at the mouse position.
teventrec PickUpEvent(const EngineState& s, int k);

// "onzone": walk to zone z's destination point, then change to its room and path.
teventrec ZoneEvent(const EngineState& s, int z);

// "onfloor": walk to the mouse position without waiting.
teventrec FloorEvent(const EngineState& s);

// "wrongsubjmsg": the main character says one of the wrong-use messages, drawn at random among
// the non-empty ones; nothing when all ten are empty.
std::optional<teventrec> WrongUseEvent(EngineState& s);

}  // namespace ondrel::engine
