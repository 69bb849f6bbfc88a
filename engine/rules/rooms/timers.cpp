/*
 * Resets one row of timer slots for a room instance and gives each slot the interval of the
 * "ontimer" event whose first number is that slot's index.
 */
#include "rules/rooms/timers.h"

namespace ondrel::engine {

void SetupTimers(EngineState& s, int i) {
    if (i >= kTimerRows) return;
    const tobjrec& inst = s.room().objects[i];
    for (int t = 0; t < kTimersPerRow; ++t) {
        TimerSlot& timer = s.timers[i][t];
        timer = TimerSlot{};
        if (inst.name.empty()) continue;  // a deleted instance has no timers
        for (const teventrec& ev : inst.events)
            if (ev.event == "ontimer" && ev.num1 == t) timer.interval = ev.num2;
    }
}

}  // namespace ondrel::engine
