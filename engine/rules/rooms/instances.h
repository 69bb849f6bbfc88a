#pragma once

#include <cstdint>
#include <vector>

#include "ondrel/records.h"

namespace ondrel::engine {

// Appends a new instance of object record `rec` to `objects`: run-time fields set, variables
// cleared, and the owner's name written into parameter 5 of every action.
tobjrec& AddInstance(std::vector<tobjrec>& objects, const tobjrec& rec, bool onpanel, int32_t x,
                     int32_t y, int16_t scale);

// Writes the instance's name into parameter 5 of every action of every event slot, used or not.
void OwnActions(tobjrec& inst);

}  // namespace ondrel::engine
