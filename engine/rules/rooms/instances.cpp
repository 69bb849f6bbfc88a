/*
 * Creates room instances as copies of object records, resetting the panel flag, position, scale
 * and all variables, and stamps the instance's name on its actions.
 */
#include "rules/rooms/instances.h"

namespace ondrel::engine {

tobjrec& AddInstance(std::vector<tobjrec>& objects, const tobjrec& rec, bool onpanel, int32_t x,
                     int32_t y, int16_t scale) {
    // The returned reference points into the vector and is invalidated by any later append that
    // reallocates it.
    tobjrec& inst = objects.emplace_back(rec);
    inst.onpanel = onpanel;
    inst.x = x;
    inst.y = y;
    inst.scale = scale;
    inst.numvars.fill(0);
    for (std::string& t : inst.textvars) t.clear();
    OwnActions(inst);
    return inst;
}

void OwnActions(tobjrec& inst) {
    inst.events.ForEach([&](teventrec& ev) {
        ev.actions.ForEach([&](tactionrec& act) { act.str5 = inst.name; });
    });
}

}  // namespace ondrel::engine
