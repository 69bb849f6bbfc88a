/*
 * Both scan every queue slot; a free slot's event word is empty, so only a search for an empty
 * word can match it.
 */
#include "script/queue/queue_search.h"

namespace ondrel::engine {

bool IsQueued(const EngineState& s, const std::string& word, int num5) {
    for (const teventrec& ev : s.eventqueue)
        if (ev.event == word && ev.num5 == num5) return true;
    return false;
}

bool IsUseWithQueued(const EngineState& s, const std::string& subject) {
    for (const teventrec& ev : s.eventqueue)
        if (ev.event == "onusewith" && ev.str1 == subject) return true;
    return false;
}

}  // namespace ondrel::engine
