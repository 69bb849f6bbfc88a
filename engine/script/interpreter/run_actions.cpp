/*
 * Runs the queued events' actions each step: every occupied slot is walked from position 0, each
 * word looked up with FindHandler and its handler called, until a handler answers kHold or an exit
 * is requested. SkipNext and SkipBlock consume actions by emptying their words, so skipped actions
 * never run and count as finished.
 */
#include "script/interpreter/run_actions.h"

#include "script/interpreter/command_table.h"

namespace ondrel::engine {

namespace {

// A slot is freed by emptying its event word, the mark RaiseEvent looks for; a slot still holding
// an unknown word stays queued.
void FreeFinishedSlots(EngineState& s) {
    for (teventrec& ev : s.eventqueue) {
        if (ev.event.empty()) continue;
        bool finished = true;
        for (const tactionrec& action : ev.actions) finished = finished && action.command.empty();
        if (finished) ev.event.clear();
    }
}

}  // namespace

void RunActions(EngineState& s, GameFlow& flow) {
    for (int slot = 0; slot < kEventSlots && !s.exitrequested; ++slot) {
        if (s.eventqueue[slot].event.empty()) continue;
        // Positions are read afresh: actions inserted after `pos` run in this same pass.
        for (int pos = 0; pos < kActionSlots && !s.exitrequested; ++pos) {
            const std::string& word = s.eventqueue[slot].actions[pos].command;
            if (word.empty()) continue;
            CommandHandler run = FindHandler(word);
            if (run == nullptr) continue;  // not a command: left as it is, so its event stays
            // kHold stops this slot for the step; the next pass starts at position 0 again, where
            // the consumed actions are skipped.
            if (run(s, flow, slot, pos) == Flow::kHold) break;
        }
    }
    FreeFinishedSlots(s);
}

void SkipNext(EngineState& s, int slot, int pos) {
    const int next = pos + 1;
    if (next >= kActionSlots) return;
    tactionrec& action = s.eventqueue[slot].actions.Edit(next);
    if (action.command == "begin")
        SkipBlock(s, slot, next);
    else
        action.command.clear();
}

// depth counts open "begin"s; an "end" met before any "begin" is consumed without closing
// anything.
void SkipBlock(EngineState& s, int slot, int start) {
    int depth = 0;
    for (int p = start; p < kActionSlots; ++p) {
        tactionrec& action = s.eventqueue[slot].actions.Edit(p);
        bool closed = false;
        if (action.command == "begin") {
            depth += 1;
        } else if (action.command == "end" && depth > 0) {
            depth -= 1;
            closed = depth == 0;
        }
        action.command.clear();
        if (closed) return;
    }
}

}  // namespace ondrel::engine
