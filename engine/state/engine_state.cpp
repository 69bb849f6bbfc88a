#include "state/engine_state.h"

#include "platform/stop_signals.h"

namespace ondrel::engine {

int RandomBelow(EngineState& s, int n) {
    // The modulo keeps draws identical across standard libraries for a given seed.
    return static_cast<int>(s.rng() % static_cast<uint32_t>(n));
}

int FindRoom(const EngineState& s, const std::string& name) {
    const std::string& wanted =
        name == "<actual>" && !s.rooms.empty() ? s.rooms[s.curroom].name : name;
    for (int i = static_cast<int>(s.rooms.size()) - 1; i >= 0; --i)
        if (s.rooms[i].name == wanted) return i;
    return -1;
}

int FindObjectRecord(const EngineState& s, const std::string& name) {
    if (name.empty()) return -1;  // empty slots are not objects
    for (int i = static_cast<int>(s.objrecs.size()) - 1; i >= 0; --i)
        if (s.objrecs[i].name == name) return i;
    return -1;
}

void ShowMessage(EngineState& s, const std::string& caption, const std::string& text) {
    s.messages.push_back({caption, text});
    const BlockingCall box;  // nobody may be there to close it
    s.platform->ShowMessageBox(caption, text);
}

}  // namespace ondrel::engine
