/*
 * Runs the event queue's waits and conditions. A condition consumes its own action and, when
 * false, calls SkipNext so that what follows it is skipped as well. A wait keeps its command and
 * returns kHold until it is over, then empties the command and returns kGoOn. WaitForHint and
 * WaitForDialog are exported so that showhint and startdialog can hand over to them in the same
 * step.
 */
#include "script/interpreter/flow_commands.h"

#include "script/interpreter/command_support.h"
#include "script/interpreter/run_actions.h"
#include "script/interpreter/script_numbers.h"
#include "script/interpreter/variables.h"
#include "script/queue/event_queue.h"

namespace ondrel::engine {

namespace {

// The hinttime value at which WaitForHint counts a hint as over; any other value keeps the wait
// holding.
constexpr int16_t kHintOver = -30;

// Consumes the condition; a false one also consumes what follows it.
Flow Condition(EngineState& s, int slot, int pos, bool holds) {
    if (!holds) SkipNext(s, slot, pos);
    return Flow::kGoOn;
}

Flow WaitForCharacter(EngineState& s, GameFlow&, int slot, int pos) {
    tactionrec& wait = ActionAt(s, slot, pos);
    ResolveSelf(wait);
    const std::optional<Target> walker = FindInCurrentRoom(s, wait.str1);
    // num1,num2 hold the hero's goal as it was when the wait was queued by WalkTo.
    if (wait.num1 != s.hero.walktox || wait.num2 != s.hero.walktoy) {
        // Another walk replaced the one this waits for: what was to follow is dropped.
        wait.command.clear();
        SkipNext(s, slot, pos);
    }
    if (walker) {
        const tobjrec& w = InstanceOf(s, *walker);
        // Holds as long as the walker stands anywhere but the stored goal.
        if (w.x != wait.num1 || w.y != wait.num2) return Flow::kHold;
    }
    wait.command.clear();  // arrived, or nobody left to wait for
    return Flow::kGoOn;
}

Flow WaitForAnimation(EngineState& s, GameFlow&, int slot, int pos) {
    tactionrec& wait = ActionAt(s, slot, pos);
    if (wait.num1 > 0) return Flow::kHold;  // the animation step counts it down
    // A wait for no cycles is over at once.
    wait.command.clear();
    return Flow::kGoOn;
}

Flow Sleep(EngineState& s, GameFlow&, int slot, int pos) {
    tactionrec& action = ActionAt(s, slot, pos);
    // Each step takes 25 from num1. Starting at 60, it goes to 35, then 10, then -15, and the
    // command is emptied on the third step. Even that step returns kHold, so the next action runs
    // one step later at the earliest.
    action.num1 = static_cast<int16_t>(action.num1 - 25);
    if (action.num1 <= 0) action.command.clear();
    return Flow::kHold;
}

Flow IfVariable(EngineState& s, GameFlow&, int slot, int pos) {
    const tactionrec a = TakeAction(s, slot, pos);
    const std::optional<Target> t = FindTarget(s, a.str1, a.str2);
    // A missing instance or a number that names no variable counts as false, so what follows is
    // skipped.
    if (!t || !IsVariable(a.num1)) return Condition(s, slot, pos, false);
    const tobjrec& inst = InstanceOf(s, *t);
    // Text variables are compared only for equality with the action's text, whatever num2 says.
    if (IsTextVariable(a.num1))
        return Condition(s, slot, pos, inst.textvars[a.num1 - kFirstTextVariable] == a.text);
    // The number is compared as the variable would store it: 200 matches a stored -56.
    const int8_t v = inst.numvars[a.num1];
    const int8_t n = SignedByte(ScriptInteger(a.text, a.command, a.str1));
    // num2 selects the test, with the variable on the left: 0 is equal, 1 is less, 2 is greater.
    // Any other value always holds.
    switch (a.num2) {
        case 0:
            return Condition(s, slot, pos, v == n);
        case 1:
            return Condition(s, slot, pos, v < n);
        case 2:
            return Condition(s, slot, pos, v > n);
        default:
            return Condition(s, slot, pos, true);
    }
}

Flow IfDialogResult(EngineState& s, GameFlow&, int slot, int pos) {
    const tactionrec a = TakeAction(s, slot, pos);
    // True only when num1 equals s.dlgresult.
    return Condition(s, slot, pos, a.num1 == s.dlgresult);
}

Flow BlockMark(EngineState& s, GameFlow&, int slot, int pos) {
    // "begin" and "end" are consumed and do nothing else.
    TakeAction(s, slot, pos);
    return Flow::kGoOn;
}

Flow IfSubjectInInventory(EngineState& s, GameFlow&, int slot, int pos) {
    const tactionrec a = TakeAction(s, slot, pos);
    bool found = false;
    for (const tshellrec& cell : s.inv.shells)
        found = found || (cell.used && cell.objname == a.str1);
    return Condition(s, slot, pos, found);
}

Flow IfHitPoints(EngineState& s, GameFlow&, int slot, int pos) {
    const tactionrec a = TakeAction(s, slot, pos);
    // Here 1 means hp greater than num1 and 2 means less, the reverse of ifvar's codes. Any other
    // value holds.
    switch (a.num2) {
        case 0:
            return Condition(s, slot, pos, s.hero.hp == a.num1);
        case 1:
            return Condition(s, slot, pos, s.hero.hp > a.num1);
        case 2:
            return Condition(s, slot, pos, s.hero.hp < a.num1);
        default:
            return Condition(s, slot, pos, true);
    }
}

Flow IfGameInProgress(EngineState& s, GameFlow&, int slot, int pos) {
    TakeAction(s, slot, pos);
    // A lastgameroom of -1 means no game is in progress; clearinprogress sets it that way.
    return Condition(s, slot, pos, s.lastgameroom != -1);
}

// Four of these words, the waits, are written into the queue by the engine itself.
constexpr CommandEntry kCommands[] = {
    {"waitforchar", WaitForCharacter},
    {"waitforhint", WaitForHint},
    {"waitforanim", WaitForAnimation},
    {"sleep", Sleep},
    {"waitfordlg", WaitForDialog},
    {"ifvar", IfVariable},
    {"ifdlgresult", IfDialogResult},
    {"begin", BlockMark},
    {"end", BlockMark},
    {"ifinvsubj", IfSubjectInInventory},
    {"ifhp", IfHitPoints},
    {"ifprogress", IfGameInProgress},
};

}  // namespace

Flow WaitForHint(EngineState& s, GameFlow&, int slot, int pos) {
    tactionrec& action = ActionAt(s, slot, pos);
    ResolveSelf(action);
    const std::optional<Target> t = FindInCurrentRoom(s, action.str1);
    // Holds while the speaker is in the current room and its hint is not yet over.
    if (t && InstanceOf(s, *t).hinttime != kHintOver) return Flow::kHold;
    action.command.clear();  // over, or nobody left to speak it
    return Flow::kGoOn;
}

Flow WaitForDialog(EngineState& s, GameFlow&, int slot, int pos) {
    // Holds for as long as s.dialogshown stays set; StartDialog sets it.
    if (s.dialogshown) return Flow::kHold;
    ActionAt(s, slot, pos).command.clear();
    return Flow::kGoOn;
}

std::span<const CommandEntry> FlowCommands() {
    return kCommands;
}

}  // namespace ondrel::engine
