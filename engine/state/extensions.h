#pragma once

// Extension points through which room changes, the frame's drawing and the frame loop reach event
// dispatch, the action interpreter, music, and the panel, dialog and hint drawing, without
// depending on them. Every default does nothing, so a game runs without those areas: no event is
// queued, no action runs, no music plays and no panel is drawn.

#include "ondrel/records.h"

namespace ondrel::engine {

struct EngineState;

class Extensions {
  public:
    virtual ~Extensions() = default;

    // Events: queues a copy of `event`; returns its slot, -1 when it was not queued.
    virtual int RaiseEvent(EngineState&, const teventrec&) { return -1; }
    // Input dispatch: the object under the mouse, left and right clicks, "onkey" events.
    virtual void UpdateHover(EngineState&) {}
    virtual void HandleClick(EngineState&) {}
    virtual void HandleRightClick(EngineState&) {}
    virtual void RaiseKeyEvents(EngineState&) {}

    // Interpreter: runs the queued actions once and frees the finished slots.
    virtual void RunActions(EngineState&) {}

    // Music: chooses the current room's music; restarts it when it has stopped.
    virtual void PlayRoomMusic(EngineState&) {}
    virtual void LoopRoomMusic(EngineState&) {}

    // Drawing of the furniture over the room, in frame order: panel (with the dialog background
    // under it), the dialog picture, the dialog or hint texts, the dialog's head.
    virtual void DrawPanel(EngineState&) {}
    virtual void DrawDialogImage(EngineState&) {}
    virtual void DrawTexts(EngineState&) {}
    virtual void DrawHead(EngineState&) {}
};

}  // namespace ondrel::engine
