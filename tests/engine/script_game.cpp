/*
 * Wraps a game loaded from a GameBuilder so that tests can run scripts against its state. Queue
 * raises an event with its actions stamped with an owner, Step runs the scripts one tick at a
 * time, and Remaining and Instance inspect the result.
 */
#include "script_game.h"

#include <stdexcept>

#include "flow/frame/frame_tick.h"
#include "script/queue/event_queue.h"

namespace ondrel::engine::test {

// state binds to loaded.state, so loaded must be declared before state. extensions is only pointed
// to once every member exists.
ScriptGame::ScriptGame(const GameBuilder& game) : loaded(game), state(loaded.state) {
    state.extensions = &extensions;
}

int ScriptGame::Queue(std::vector<tactionrec> actions, const std::string& owner,
                      const std::string& event) {
    teventrec ev;
    ev.event = event;
    for (std::size_t p = 0; p < actions.size(); ++p) {
        ev.actions.Edit(p) = actions[p];
        // The owner overwrites any str5 the action already had.
        ev.actions.Edit(p).str5 = owner;
    }
    return engine::RaiseEvent(state, ev);
}

std::vector<std::string> ScriptGame::Remaining(int slot) const {
    std::vector<std::string> commands;
    for (const tactionrec& action : state.eventqueue[slot].actions)
        if (!action.command.empty()) commands.push_back(action.command);
    return commands;
}

void ScriptGame::Step(int ticks) {
    // Each tick is one RunScripts pass over the queue.
    for (int i = 0; i < ticks; ++i) RunScripts(state);
}

tobjrec& ScriptGame::Instance(const std::string& room, const std::string& name) {
    for (troom& r : state.rooms) {
        if (r.name != room) continue;
        // Searches from the last instance back, so the newest of several with the same name is
        // returned. An unknown room or name throws out_of_range.
        for (int i = static_cast<int>(r.objects.size()) - 1; i >= 0; --i)
            if (r.objects[i].name == name) return r.objects[i];
    }
    throw std::out_of_range("no instance " + name + " in " + room);
}

}  // namespace ondrel::engine::test
