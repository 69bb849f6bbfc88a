#pragma once

#include <string>

#include "state/engine_state.h"

namespace ondrel::engine {

// Reads `filename` from the working folder into `inv`, loads the panel picture and empties the
// cell pictures.
void LoadInventory(EngineState& s);

// Refreshes the picture and the translated name of cell c from the subject it holds. A cell whose
// subject matches no object record is left as it was.
void LoadCellPicture(EngineState& s, int c);

}  // namespace ondrel::engine
