/*
 * Hands the extensions' event seam on to the event queue's RaiseEvent and returns its result
 * unchanged.
 */
#include "game/game_extensions.h"

#include "events/event_queue.h"

namespace ondrel::engine {

int GameExtensions::RaiseEvent(EngineState& s, const teventrec& event) {
    return engine::RaiseEvent(s, event);
}

}  // namespace ondrel::engine
