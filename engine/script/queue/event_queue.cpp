#include "script/queue/event_queue.h"

#include "state/engine_state.h"

namespace ondrel::engine {

int RaiseEvent(EngineState& s, const teventrec& event) {
    for (int slot = 0; slot < kEventSlots; ++slot) {
        teventrec& queued = s.eventqueue[slot];
        if (!queued.event.empty()) continue;
        queued = event;
        queued.str5.clear();
        queued.actions.StoreAll();  // running commands hold their action while inserting others
        return slot;
    }
    ShowMessage(s, "Event queue overflow", "");
    return -1;
}

void InsertAction(EngineState& s, int slot, const tactionrec& action, int pos) {
    if (slot < 0 || slot >= kEventSlots || pos < 0 || pos >= 20) return;
    s.eventqueue[slot].actions.Insert(pos, action);
}

int FindInstance(const EngineState& s, const std::string& name, int room) {
    // Deleted instances keep their place with an empty name; an empty name finds nothing.
    if (name.empty() || room < 0 || room >= static_cast<int>(s.rooms.size())) return -1;
    const auto& objects = s.rooms[room].objects;
    for (int i = static_cast<int>(objects.size()) - 1; i >= 0; --i)
        if (objects[i].name == name) return i;
    return -1;
}

void ResolveSelf(tactionrec& action) {
    if (action.str1 == "<self>") action.str1 = action.str5;
}

}  // namespace ondrel::engine
