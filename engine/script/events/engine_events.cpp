/*
 * Builds the event records that the click handling raises for pick-ups, door zones, floor clicks
 * and wrong uses, filling their action slots directly.
 */
#include "script/events/engine_events.h"

#include <algorithm>

namespace ondrel::engine {

namespace {

// "walkto" of the main character in the current room, keeping its facing.
tactionrec WalkTo(const EngineState& s, int x, int y, bool wait) {
    tactionrec act;
    act.command = "walkto";
    act.str1 = s.prefs.mainchar;
    act.str2 = s.room().name;
    act.str3 = "room";
    // "<nochange>" keeps the walker's facing; num3 is 1 when the script waits for the walk.
    act.str4 = "<nochange>";
    act.num1 = static_cast<int16_t>(x);
    act.num2 = static_cast<int16_t>(y);
    act.num3 = wait ? 1 : 0;
    return act;
}

tactionrec Command(const std::string& word) {
    tactionrec act;
    act.command = word;
    return act;
}

}  // namespace

teventrec PickUpEvent(const EngineState& s, int k) {
    const std::string& name = s.room().objects[k].name;
    teventrec ev;
    ev.event = "onpickup";
    ev.num5 = static_cast<int16_t>(k);
    // Slots 2 and 3 always hold the take and the removal. With cometopickup set, slots 0, 1 and 4
    // wrap them in a walk to the mouse and begin/end; otherwise slots 0 and 1 stay empty.
    tactionrec& add = ev.actions.Edit(2) = Command("addobj");
    add.str1 = name;
    add.str4 = "holdingsubj";
    tactionrec& remove = ev.actions.Edit(3) = Command("deleteobj");
    remove.str1 = name;
    remove.str2 = "<actual>";
    if (s.prefs.cometopickup) {
        ev.actions.Edit(0) = WalkTo(s, s.mousex, s.mousey, true);
        ev.actions.Edit(1) = Command("begin");
        ev.actions.Edit(4) = Command("end");
    }
    return ev;
}

teventrec ZoneEvent(const EngineState& s, int z) {
    const tzonerec& zone = s.room().zones[z];
    teventrec ev;
    ev.event = "onzone";
    ev.num5 = static_cast<int16_t>(z);
    int p = 0;
    ev.actions.Edit(p++) = WalkTo(s, zone.destx, static_cast<int16_t>(zone.desty), true);
    ev.actions.Edit(p++) = Command("begin");
    // With fading the actions are walk, begin, fadeout, changeroom, fadein, end in slots 0 to 5;
    // without it they are walk, begin, changeroom, end in slots 0 to 3.
    if (zone.fade) ev.actions.Edit(p++) = Command("fadeout");
    tactionrec& change = ev.actions.Edit(p++) = Command("changeroom");
    change.str1 = zone.destroom;
    change.str2 = zone.destpath;
    if (zone.fade) ev.actions.Edit(p++) = Command("fadein");
    ev.actions.Edit(p) = Command("end");
    return ev;
}

teventrec FloorEvent(const EngineState& s) {
    teventrec ev;
    ev.event = "onfloor";
    ev.actions.Edit(0) = WalkTo(s, s.mousex, s.mousey, false);
    return ev;
}

std::optional<teventrec> WrongUseEvent(EngineState& s) {
    const auto& messages = s.prefs.wrongmsgs;
    // The all-empty check keeps the retry loop below from running forever.
    if (std::all_of(messages.begin(), messages.end(), [](auto& m) { return m.empty(); }))
        return std::nullopt;
    int pick;
    do {
        // Draws again until a non-empty message comes up: with only message 3 set, the loop
        // repeats until RandomBelow returns 3.
        pick = RandomBelow(s, static_cast<int>(messages.size()));
    } while (messages[pick].empty());
    teventrec ev;
    ev.event = "wrongsubjmsg";
    tactionrec& say = ev.actions.Edit(0) = Command("showhint");
    say.str1 = s.room().objects[0].name;
    say.str2 = "false";
    say.text = messages[pick];
    return ev;
}

}  // namespace ondrel::engine
