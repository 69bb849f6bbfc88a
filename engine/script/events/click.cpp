/*
 * Decides what one left click does, trying in turn a waiting hint, the open dialog, the hovered
 * instance, the panel, a door zone and the floor. The first case that takes the click ends it.
 * Each case raises or edits events in the shared event queue, and IsQueued checks keep a repeated
 * click from queueing an event that is still waiting.
 */
#include "rules/panels/dialog.h"
#include "script/events/dispatch.h"
#include "script/events/engine_events.h"
#include "script/events/panel_click.h"
#include "script/queue/event_queue.h"
#include "script/queue/queue_search.h"

namespace ondrel::engine {

namespace {

// Ends every hint a script waits for; true when there was one.
bool EndWaitingHints(EngineState& s) {
    bool found = false;
    for (teventrec& ev : s.eventqueue) {
        for (std::size_t p = 0; p < ev.actions.size(); ++p) {
            if (ev.actions[p].command != "waitforhint") continue;
            // Each waiting action is emptied in place, and its instance's hint timer is zeroed
            // when that instance is in the current room.
            tactionrec& act = ev.actions.Edit(p);
            found = true;
            ResolveSelf(act);
            const int k = FindInstance(s, act.str1, s.curroom);
            if (k >= 0) s.room().objects[k].hinttime = 0;
            act = tactionrec{};
        }
    }
    return found;
}

// A click while the dialog is open: its close mark or one of its options, tested where the
// last frame drew them.
void ClickDialog(EngineState& s) {
    const DialogTargets targets = DialogTargetsAt(MeasureDialog(s), s.dlgx, s.dlgy, s.dlgw);
    // Stays -1 when the click hit no option.
    s.dlgresult = -1;
    if (targets.close.Contains(s.mousex, s.mousey)) s.dialogshown = false;
    for (int i = 0; i < static_cast<int>(targets.options.size()); ++i) {
        if (!targets.options[i].Contains(s.mousex, s.mousey)) continue;
        s.dialogshown = false;
        s.dlgresult = i;
        tactionrec echo;
        // With echo on, line i + 1 of the dialog is shown as a hint by the room's instance 0;
        // either way an action goes into the dialog's slot at position 0.
        if (s.dlgnoecho == 0) {
            echo.command = "showhint";
            echo.str1 = s.room().objects[0].name;
            echo.str2 = "true";
            echo.text = s.dialoglines[i + 1];
            s.dlgecho = true;
        }
        InsertAction(s, s.dlgslot, echo, 0);
        return;
    }
}

// A click on the hovered instance: pick-up, then its click or use-with event, or the wrong-use
// message.
void ClickObject(EngineState& s) {
    const int k = s.hovered;
    tobjrec& inst = s.room().objects[k];
    if ((inst.kind == "subject" || inst.kind == "weapon") && s.holdingsubj.empty() &&
        !IsQueued(s, "onpickup", k))
        RaiseEvent(s, PickUpEvent(s, k));

    std::optional<std::size_t> slot;
    for (std::size_t e = 0; e < inst.events.size(); ++e) {
        const teventrec& ev = inst.events[e];
        // Holding nothing, the last "onclick" is kept; an "onusewith" naming the held subject wins
        // at once. With events [onclick, onusewith "key"] and "key" held, slot 1 is raised.
        if (ev.event == "onclick" && s.holdingsubj.empty()) slot = e;
        if (ev.event == "onusewith" && ev.str1 == s.holdingsubj) {
            slot = e;
            break;
        }
    }
    if (slot) {
        if (IsQueued(s, inst.events[*slot].event, k)) return;
        teventrec* chosen = &inst.events.Edit(*slot);
        // The instance index is stored in the instance's own event before it is raised.
        chosen->num5 = static_cast<int16_t>(k);
        RaiseEvent(s, *chosen);
    } else if (!s.holdingsubj.empty() && s.holdingsubj != inst.name) {
        if (std::optional<teventrec> message = WrongUseEvent(s)) RaiseEvent(s, *message);
    }
}

bool OnObject(const EngineState& s) {
    if (s.hovered < 0 || s.hovered >= static_cast<int>(s.room().objects.size())) return false;
    return s.room().objects[s.hovered].active && (!s.frozen || s.freezemode == "mainchar");
}

// The first door zone under the mouse whose event is not queued yet; true when one was raised.
bool ClickZone(EngineState& s) {
    for (int z = 0; z < static_cast<int>(s.room().zones.size()); ++z) {
        const tzonerec& zone = s.room().zones[z];
        if (!zone.used ||
            !ZoneOnScreen(zone, s.inv.viewx, s.inv.viewy).Contains(s.mousex, s.mousey) ||
            IsQueued(s, "onzone", z))
            continue;
        RaiseEvent(s, ZoneEvent(s, z));
        return true;
    }
    return false;
}

}  // namespace

void HandleClick(EngineState& s) {
    if (!s.gameloaded) return;
    if (EndWaitingHints(s)) return;
    if (s.dialogshown) {
        ClickDialog(s);
        return;
    }
    if (OnObject(s)) {
        ClickObject(s);
        return;
    }
    const bool gameroom = s.room().gameroom;
    if (gameroom && PanelHit(s)) {
        ClickPanel(s);
        return;
    }
    if (!s.frozen && s.holdingsubj.empty() && ClickZone(s)) return;
    // Floor clicks need a game room and no freeze, and skip the top row and the rightmost column.
    if (gameroom && !s.frozen && s.mousey != 0 && s.mousex != s.prefs.width - 1)
        RaiseEvent(s, FloorEvent(s));
}

}  // namespace ondrel::engine
