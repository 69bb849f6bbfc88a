/*
 * Gives command handlers access to queued actions and instances. ActionAt edits an action where it
 * lies, and TakeAction copies it and consumes it. The find functions turn names into a
 * room-and-index Target, which InstanceOf turns into the instance itself.
 */
#include "script/interpreter/command_support.h"

#include "script/queue/event_queue.h"

namespace ondrel::engine {

tactionrec& ActionAt(EngineState& s, int slot, int pos) {
    return s.eventqueue[slot].actions.Edit(pos);
}

tactionrec TakeAction(EngineState& s, int slot, int pos) {
    tactionrec action = ActionAt(s, slot, pos);
    // Only the stored command is emptied, which marks the action as consumed; the copy keeps every
    // field. ResolveSelf is applied to the copy alone.
    ActionAt(s, slot, pos).command.clear();
    ResolveSelf(action);
    return action;
}

std::optional<Target> FindTarget(const EngineState& s, const std::string& name,
                                 const std::string& roomname) {
    const int room = FindRoom(s, roomname);
    const int index = FindInstance(s, name, room);
    if (index < 0) return std::nullopt;
    return Target{room, index};
}

std::optional<Target> FindInCurrentRoom(const EngineState& s, const std::string& name) {
    const int index = FindInstance(s, name, s.curroom);
    if (index < 0) return std::nullopt;
    return Target{s.curroom, index};
}

tobjrec& InstanceOf(EngineState& s, Target t) {
    return s.rooms[t.room].objects[t.index];
}

}  // namespace ondrel::engine
