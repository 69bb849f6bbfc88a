/*
 * Binds each Extensions seam to the free function of the same name in the engine namespace. The
 * frame loop and room loading reach event dispatch, hover, clicks, keys, actions, music and
 * drawing through this one object. Most methods forward unchanged. RunActions also hands the
 * interpreter the player's game flow held in flow_, and DrawTexts chooses what text to draw.
 */
#include "flow/game/game_extensions.h"

#include "rules/audio/music.h"
#include "rules/panels/dialog.h"
#include "rules/panels/hints.h"
#include "rules/panels/panel.h"
#include "script/events/dispatch.h"
#include "script/interpreter/run_actions.h"
#include "script/queue/event_queue.h"

namespace ondrel::engine {

int GameExtensions::RaiseEvent(EngineState& s, const teventrec& event) {
    return engine::RaiseEvent(s, event);
}

void GameExtensions::UpdateHover(EngineState& s) {
    engine::UpdateHover(s);
}
void GameExtensions::HandleClick(EngineState& s) {
    engine::HandleClick(s);
}
void GameExtensions::HandleRightClick(EngineState& s) {
    engine::HandleRightClick(s);
}
void GameExtensions::RaiseKeyEvents(EngineState& s) {
    engine::RaiseKeyEvents(s);
}

void GameExtensions::RunActions(EngineState& s) {
    // The interpreter's room, new-game and slot commands reach the rest of the engine through
    // flow_, a PlayerFlow owned by this object.
    engine::RunActions(s, flow_);
}

void GameExtensions::PlayRoomMusic(EngineState& s) {
    engine::PlayRoomMusic(s);
}
void GameExtensions::LoopRoomMusic(EngineState& s) {
    engine::LoopRoomMusic(s);
}

void GameExtensions::DrawPanel(EngineState& s) {
    engine::DrawPanel(s);
}
void GameExtensions::DrawDialogImage(EngineState& s) {
    engine::DrawDialogImage(s);
}
// The dialog's texts while it is open; otherwise the hints, unless the room is faded out.
void GameExtensions::DrawTexts(EngineState& s) {
    if (s.dialogshown)
        engine::DrawDialog(s);
    else if (!s.fadedout)
        engine::DrawHints(s);
}
void GameExtensions::DrawHead(EngineState& s) {
    engine::DrawHead(s);
}

}  // namespace ondrel::engine
