#pragma once

// What the command handlers share: consuming an action and finding the instance it names.

#include <optional>
#include <string>

#include "ondrel/records.h"
#include "state/engine_state.h"

namespace ondrel::engine {

tactionrec& ActionAt(EngineState& s, int slot, int pos);

// Consumes the action (its command is emptied) and returns a copy of what it held, with "<self>"
// resolved.
tactionrec TakeAction(EngineState& s, int slot, int pos);

// An instance addressed by room and index.
struct Target {
    int room = -1, index = -1;
};

// The last instance named `name` in the room named `roomname` ("<actual>" = the current room);
// nothing when the room or the instance is not there.
std::optional<Target> FindTarget(const EngineState& s, const std::string& name,
                                 const std::string& roomname);
// The same in the current room.
std::optional<Target> FindInCurrentRoom(const EngineState& s, const std::string& name);

tobjrec& InstanceOf(EngineState& s, Target t);

}  // namespace ondrel::engine
