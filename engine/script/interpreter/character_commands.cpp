// Commands that move and animate characters and objects, and the main character's hit points.

#include "ondrel/vocabulary.h"
#include "rules/walking/walk.h"
#include "script/interpreter/command_support.h"
#include "script/interpreter/command_table.h"
#include "script/queue/event_queue.h"

namespace ondrel::engine {

namespace {

// The walk's goal is num1,num2 and str4 is passed on to StartWalk. The walker must be in the
// current room, or the action just ends. Only num3 == 1 queues a wait; with any other value the
// event goes on while the walk runs.
Flow WalkTo(EngineState& s, GameFlow&, int slot, int pos) {
    const tactionrec a = TakeAction(s, slot, pos);
    const std::optional<Target> t = FindInCurrentRoom(s, a.str1);
    if (!t) return Flow::kGoOn;
    StartWalk(s, t->index, a.num1, a.num2, a.str4);
    if (a.num3 != 1) return Flow::kGoOn;
    tactionrec wait;
    wait.command = "waitforchar";
    // The wait is built after StartWalk because it stores the hero's possibly adjusted goal.
    // WaitForCharacter compares that goal with the hero's current one to notice that another walk
    // has replaced this one.
    wait.str1 = InstanceOf(s, *t).name;
    wait.str5 = a.str5;
    // The search may have moved the target to the nearest reachable point.
    wait.num1 = static_cast<int16_t>(s.hero.walktox);
    wait.num2 = static_cast<int16_t>(s.hero.walktoy);
    // At pos + 1 the wait is the very next action, so nothing queued after the walk runs before
    // the walker arrives.
    InsertAction(s, slot, wait, pos + 1);
    return Flow::kGoOn;
}

// Builds a "changespr" action in the field layout ChangeSprite reads: str1 object, str2 folder,
// str3 the current room's name, str4 sprite.
tactionrec SpriteChange(const EngineState& s, const std::string& object, const std::string& folder,
                        const std::string& sprite) {
    tactionrec change;
    change.command = "changespr";
    change.str1 = object;
    change.str2 = folder;
    change.str3 = s.room().name;
    change.str4 = sprite;
    change.str5 = object;  // "<self>" as the folder means the animated object
    return change;
}

// num1 becomes the instance's image speed. The animation sprite is queued next, then, if str4 is a
// true word, a "waitforanim" for num2 cycles, and when num3 is 0 a change back to the earlier
// sprite.
Flow PlayAnimation(EngineState& s, GameFlow&, int slot, int pos) {
    const tactionrec a = TakeAction(s, slot, pos);
    const std::optional<Target> t = FindInCurrentRoom(s, a.str1);
    if (!t) return Flow::kGoOn;
    tobjrec& inst = InstanceOf(s, *t);
    inst.imagespeed = a.num1;
    // The change back is built now, from the folder and sprite shown before the animation, because
    // the queued change overwrites both.
    const tactionrec back = SpriteChange(s, a.str1, inst.resobject, inst.sprite);
    InsertAction(s, slot, SpriteChange(s, a.str1, a.str2, a.str3), pos + 1);
    if (IsTrueWord(a.str4)) {
        tactionrec wait;
        wait.command = "waitforanim";
        wait.str1 = a.str1;
        wait.num1 = a.num2;
        InsertAction(s, slot, wait, pos + 2);
    }
    if (a.num3 == 0) InsertAction(s, slot, back, pos + 3);
    return Flow::kGoOn;
}

Flow SetCharacterSprite(EngineState& s, GameFlow&, int slot, int pos) {
    const tactionrec a = TakeAction(s, slot, pos);
    const std::optional<Target> t = FindTarget(s, a.str1, a.str2);
    if (!t) return Flow::kGoOn;
    tobjrec& inst = InstanceOf(s, *t);
    // Only these four words pick a standing sprite; any other str3 leaves the sprite as it is.
    if (a.str3 == "<left>")
        inst.sprite = inst.standleft;
    else if (a.str3 == "<right>")
        inst.sprite = inst.standright;
    else if (a.str3 == "<up>")
        inst.sprite = inst.standup;
    else if (a.str3 == "<down>")
        inst.sprite = inst.standdown;
    return Flow::kGoOn;
}

Flow StopCharacter(EngineState& s, GameFlow&, int slot, int pos) {
    TakeAction(s, slot, pos);
    // StopWalk takes no target, so none of the action's fields are used.
    StopWalk(s);
    return Flow::kGoOn;
}

Flow SetHitPoints(EngineState& s, GameFlow&, int slot, int pos) {
    const tactionrec a = TakeAction(s, slot, pos);
    // With a true str1, num1 is added in 64 bits and then narrowed; otherwise it replaces the
    // value. For example, hp 10 with num1 -3 gives 7 when relative and -3 when not.
    s.hero.hp = IsTrueWord(a.str1) ? static_cast<int32_t>(int64_t{s.hero.hp} + a.num1) : a.num1;
    return Flow::kGoOn;
}

// BuildTable rejects any word here that is neither in the catalogue nor one of the engine's own
// words.
constexpr CommandEntry kCommands[] = {
    {"walkto", WalkTo},          {"playanim", PlayAnimation}, {"setcharspr", SetCharacterSprite},
    {"stopchar", StopCharacter}, {"sethp", SetHitPoints},
};

}  // namespace

std::span<const CommandEntry> CharacterCommands() {
    return kCommands;
}

}  // namespace ondrel::engine
