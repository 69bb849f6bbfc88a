#include "script/events/dispatch.h"

#include "script/queue/event_queue.h"

namespace ondrel::engine {

namespace {

// Raises every event of instance k whose word is `word`, in slot order; returns the slots.
std::vector<int> RaiseEach(EngineState& s, int k, const std::string& word) {
    std::vector<int> slots;
    const auto& events = s.room().objects[k].events;
    for (std::size_t e = 0; e < events.size(); ++e) {
        if (events[e].event != word) continue;
        const int slot = RaiseEvent(s, s.room().objects[k].events[e]);
        if (slot >= 0) slots.push_back(slot);
    }
    return slots;
}

bool IsInstance(const EngineState& s, int k) {
    return k >= 0 && k < static_cast<int>(s.room().objects.size());
}

// Keys 0..4 can be down; any other number never is.
bool KeyDown(const EngineState& s, int n) {
    return n >= 0 && n < kKeyCount && s.keys[n];
}

}  // namespace

void UpdateHover(EngineState& s) {
    if (!s.gameloaded) return;
    const int now = ObjectUnderCursor(s);
    if (now != s.hovered) {
        if (now >= 0) RaiseEach(s, now, "onmouseenter");
        // The leave event acts on the room it was raised in, wherever its actions point.
        if (IsInstance(s, s.hovered))
            for (int slot : RaiseEach(s, s.hovered, "onmouseleave"))
                s.eventqueue[slot].str5 = s.room().name;
    }
    s.hovered = now;
}

void RaiseKeyEvents(EngineState& s) {
    if (s.frozen || s.dialogshown) return;
    for (std::size_t i = 0; i < s.room().objects.size(); ++i) {
        if (s.room().objects[i].name.empty()) continue;
        for (std::size_t e = 0; e < s.room().objects[i].events.size(); ++e) {
            const teventrec& ev = s.room().objects[i].events[e];
            if (ev.event == "onkey" && KeyDown(s, ev.num1)) RaiseEvent(s, ev);
        }
    }
}

}  // namespace ondrel::engine
