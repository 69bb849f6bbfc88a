#pragma once

// The extensions the player runs with: every seam of the frame loop and of room loading bound to
// the area that implements it, and the interpreter run with the player's game flow.

#include "flow/game/player_flow.h"
#include "state/extensions.h"

namespace ondrel::engine {

class GameExtensions : public Extensions {
  public:
    int RaiseEvent(EngineState& s, const teventrec& event) override;
    void UpdateHover(EngineState& s) override;
    void HandleClick(EngineState& s) override;
    void HandleRightClick(EngineState& s) override;
    void RaiseKeyEvents(EngineState& s) override;

    void RunActions(EngineState& s) override;

    void PlayRoomMusic(EngineState& s) override;
    void LoopRoomMusic(EngineState& s) override;

    void DrawPanel(EngineState& s) override;
    void DrawDialogImage(EngineState& s) override;
    void DrawTexts(EngineState& s) override;
    void DrawHead(EngineState& s) override;

  private:
    PlayerFlow flow_;
};

}  // namespace ondrel::engine
