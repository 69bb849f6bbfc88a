#pragma once

// The 20-slot event queue that the interpreter runs: raising events, inserting actions into a
// queued event, and finding the instance an action names.

#include <string>

#include "ondrel/records.h"

namespace ondrel::engine {

struct EngineState;

// Copies `event` into the lowest free slot with its `str5` emptied and returns the slot. A full
// queue shows "Event queue overflow" and drops the event (-1).
int RaiseEvent(EngineState& s, const teventrec& event);

// Inserts a copy of `action` at `pos` of queued slot `slot`: the actions from pos on move one
// down and the last one is lost; at 19 the last is replaced; at 20 or more nothing happens.
void InsertAction(EngineState& s, int slot, const tactionrec& action, int pos);

// Index of the LAST instance of room `room` named `name`; -1 when none, for an empty name, or
// when there is no such room.
int FindInstance(const EngineState& s, const std::string& name, int room);

// "<self>" in `str1` becomes the owner's name kept in `str5`.
void ResolveSelf(tactionrec& action);

}  // namespace ondrel::engine
