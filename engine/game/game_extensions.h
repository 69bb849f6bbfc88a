#pragma once

// The extensions the player runs with: every seam of the frame loop and of room loading bound to
// the area that implements it.

#include "state/extensions.h"

namespace ondrel::engine {

class GameExtensions : public Extensions {
  public:
    int RaiseEvent(EngineState& s, const teventrec& event) override;
};

}  // namespace ondrel::engine
