// Commands that change object instances: adding, removing, replacing, moving, re-spriting and
// their variables, events, cursors and depth.

#include "ondrel/vocabulary.h"
#include "rules/audio/sounds.h"
#include "rules/languages/languages.h"
#include "rules/panels/inventory.h"
#include "rules/rooms/instance_sprites.h"
#include "rules/rooms/instances.h"
#include "rules/rooms/timers.h"
#include "script/interpreter/command_support.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_numbers.h"
#include "script/interpreter/variables.h"
#include "script/queue/event_queue.h"
#include "state/extensions.h"

namespace ondrel::engine {

namespace {

// str2 names the room. The position num1,num2 is taken as is, or, when str3 is a true word, added
// to the position of instance str5 in that room, saturating at the 32-bit limits. A new character
// starts facing left.
void AddToRoom(EngineState& s, const tactionrec& a, const tobjrec& rec) {
    const int room = FindRoom(s, a.str2);
    if (room < 0) return;
    int32_t x = a.num1, y = a.num2;
    if (IsTrueWord(a.str3)) {
        const int ref = FindInstance(s, a.str5, room);
        if (ref < 0) return;  // relative to an owner that is not in that room
        x = Saturated(int64_t{x} + s.rooms[room].objects[ref].x);
        y = Saturated(int64_t{y} + s.rooms[room].objects[ref].y);
    }
    tobjrec& inst = AddInstance(s.rooms[room].objects, rec, rec.onpanel, x, y, 100);
    if (inst.kind == "character") inst.sprite = inst.standleft;
    if (room != s.curroom) return;  // its pictures load when the room is entered
    // k is the new instance's index, the last in the room's list.
    const int k = static_cast<int>(s.rooms[room].objects.size()) - 1;
    SetupTimers(s, k);
    LoadInstanceSprites(s, k, room);
}

Flow AddObject(EngineState& s, GameFlow&, int slot, int pos) {
    const tactionrec a = TakeAction(s, slot, pos);
    const int rec = FindObjectRecord(s, a.str1);
    if (rec < 0) return Flow::kGoOn;
    // Any other placement than "room" gives the subject to the player to hold, with the pick-up
    // sound.
    if (a.str4 == "room") {
        AddToRoom(s, a, s.objrecs[rec]);
        return Flow::kGoOn;
    }
    HoldSubject(s, a.str1);
    PlayGameSound(s, kPickUpSound);
    return Flow::kGoOn;
}

Flow DeleteObject(EngineState& s, GameFlow&, int slot, int pos) {
    const tactionrec a = TakeAction(s, slot, pos);
    const std::optional<Target> t = FindTarget(s, a.str1, a.str2);
    if (!t) return Flow::kGoOn;
    // The name is emptied rather than the instance erased, so the indices of the other instances
    // and timer rows stay valid. ObjectUnderCursor skips nameless instances.
    InstanceOf(s, *t).name.clear();
    // The instance's timers are switched off only in the current room, and only when its index has
    // a timer row.
    if (t->room == s.curroom && t->index < kTimerRows)
        for (TimerSlot& timer : s.timers[t->index]) timer.interval = -1;
    return Flow::kGoOn;
}

Flow ChangeObject(EngineState& s, GameFlow&, int slot, int pos) {
    const tactionrec a = TakeAction(s, slot, pos);
    const std::optional<Target> t = FindTarget(s, a.str1, a.str2);
    const int rec = FindObjectRecord(s, a.str3);
    if (!t || rec < 0) return Flow::kGoOn;
    tobjrec& inst = InstanceOf(s, *t);
    // Only the position survives. Everything else comes from the new record; scale returns to 100
    // and the hint is translated again.
    const int32_t x = inst.x, y = inst.y;
    inst = s.objrecs[rec];
    inst.x = x;
    inst.y = y;
    inst.scale = 100;
    inst.curhint = Translate(s, inst.hint);
    OwnActions(inst);  // so "<self>" in the new scripts finds this instance
    if (t->room == s.curroom) LoadInstanceSprites(s, t->index, t->room);
    return Flow::kGoOn;
}

Flow ChangeSprite(EngineState& s, GameFlow&, int slot, int pos) {
    tactionrec a = TakeAction(s, slot, pos);
    // A room named by the queued event ("onmouseleave" names the room it was raised in) wins.
    const std::string& eventroom = s.eventqueue[slot].str5;
    if (!eventroom.empty()) a.str3 = eventroom;
    const std::optional<Target> t = FindTarget(s, a.str1, a.str3);
    if (!t) return Flow::kGoOn;
    tobjrec& inst = InstanceOf(s, *t);
    inst.sprite = a.str4;
    // A "<self>" folder means str5, which SpriteChange fills with the animated object's name.
    // Frame 0 restarts the new sprite from its first picture.
    inst.resobject = a.str2 == "<self>" ? a.str5 : a.str2;
    inst.frame = 0;
    if (t->room == s.curroom) LoadInstanceSprites(s, t->index, t->room);
    return Flow::kGoOn;
}

Flow ChangePosition(EngineState& s, GameFlow&, int slot, int pos) {
    const tactionrec a = TakeAction(s, slot, pos);
    const std::optional<Target> t = FindTarget(s, a.str1, a.str2);
    if (!t) return Flow::kGoOn;
    tobjrec& inst = InstanceOf(s, *t);
    // Relative moves saturate: x 2147483600 moved by 100 becomes 2147483647 rather than wrapping.
    if (IsTrueWord(a.str3)) {
        inst.x = Saturated(int64_t{inst.x} + a.num1);
        inst.y = Saturated(int64_t{inst.y} + a.num2);
    } else {
        inst.x = a.num1;
        inst.y = a.num2;
    }
    return Flow::kGoOn;
}

Flow DeleteEvent(EngineState& s, GameFlow&, int slot, int pos) {
    const tactionrec a = TakeAction(s, slot, pos);
    const std::optional<Target> t = FindTarget(s, a.str1, a.str2);
    tobjrec* inst = t ? &InstanceOf(s, *t) : nullptr;
    if (inst && a.num1 >= 0 && a.num1 < static_cast<int>(inst->events.size()))
        inst->events.Edit(a.num1).event.clear();
    return Flow::kGoOn;
}

Flow SetInactive(EngineState& s, GameFlow&, int slot, int pos) {
    const tactionrec a = TakeAction(s, slot, pos);
    if (const std::optional<Target> t = FindTarget(s, a.str1, a.str2))
        InstanceOf(s, *t).active = false;
    return Flow::kGoOn;
}

Flow ChangeCursor(EngineState& s, GameFlow&, int slot, int pos) {
    const tactionrec a = TakeAction(s, slot, pos);
    const std::optional<Target> t = FindTarget(s, a.str1, a.str2);
    if (!t) return Flow::kGoOn;
    InstanceOf(s, *t).cursor = a.str3;
    // The hover state is recomputed right after the cursor name changes.
    s.extensions->UpdateHover(s);
    return Flow::kGoOn;
}

Flow ChangeDepth(EngineState& s, GameFlow&, int slot, int pos) {
    const tactionrec a = TakeAction(s, slot, pos);
    const std::optional<Target> t = FindTarget(s, a.str1, a.str2);
    if (!t) return Flow::kGoOn;
    tobjrec& inst = InstanceOf(s, *t);
    // num1 == 0 makes the depth constant. num2, num3 and num4 set the depth and the behind and
    // front depths.
    inst.constdepth = a.num1 == 0;
    inst.depth = a.num2;
    inst.behinddepth = a.num3;
    inst.frontdepth = a.num4;
    return Flow::kGoOn;
}

Flow ChangeVariable(EngineState& s, GameFlow&, int slot, int pos) {
    const tactionrec a = TakeAction(s, slot, pos);
    const std::optional<Target> t = FindTarget(s, a.str1, a.str2);
    if (!t || !IsVariable(a.num1)) return Flow::kGoOn;
    tobjrec& inst = InstanceOf(s, *t);
    if (IsTextVariable(a.num1)) {
        // Text variables are stored from kFirstTextVariable on, so the index is shifted down by
        // that amount.
        inst.textvars[a.num1 - kFirstTextVariable] = a.text;
        return Flow::kGoOn;
    }
    int8_t& v = inst.numvars[a.num1];
    const int64_t n = ScriptInteger(a.text, a.command, a.str1);
    // With a true str3 the number is added, otherwise it replaces the value; the result wraps to a
    // signed byte. For example, 100 plus 50 gives 150, which is stored as -106.
    v = SignedByte(IsTrueWord(a.str3) ? v + n : n);
    return Flow::kGoOn;
}

// BuildTable joins these words with the other families and rejects any word listed twice.
constexpr CommandEntry kCommands[] = {
    {"addobj", AddObject},         {"deleteobj", DeleteObject},  {"changeobj", ChangeObject},
    {"changespr", ChangeSprite},   {"changexy", ChangePosition}, {"deleteevent", DeleteEvent},
    {"setinactive", SetInactive},  {"changecur", ChangeCursor},  {"changedepth", ChangeDepth},
    {"changevar", ChangeVariable},
};

}  // namespace

std::span<const CommandEntry> ObjectCommands() {
    return kCommands;
}

}  // namespace ondrel::engine
