// Commands on the game as a whole: starting and ending it, language, held subject, freezing,
// calling events and playing sounds.

#include "rules/audio/sounds.h"
#include "rules/drawing/cursor.h"
#include "rules/languages/languages.h"
#include "script/interpreter/command_support.h"
#include "script/interpreter/command_table.h"
#include "script/queue/event_queue.h"

namespace ondrel::engine {

namespace {

Flow NewGameCommand(EngineState& s, GameFlow& flow, int slot, int pos) {
    // The action is consumed before NewGame rebuilds the rooms and inventory.
    TakeAction(s, slot, pos);
    flow.NewGame(s);
    return Flow::kGoOn;
}

Flow ExitGame(EngineState& s, GameFlow&, int slot, int pos) {
    TakeAction(s, slot, pos);
    // This only raises a flag; the rest of the event still runs in this step, since kGoOn is
    // returned.
    s.exitrequested = true;
    return Flow::kGoOn;
}

Flow SetLanguageCommand(EngineState& s, GameFlow&, int slot, int pos) {
    const tactionrec a = TakeAction(s, slot, pos);
    SetLanguage(s, a.num1);
    return Flow::kGoOn;
}

Flow DropHeldSubject(EngineState& s, GameFlow&, int slot, int pos) {
    TakeAction(s, slot, pos);
    // The held subject is dropped without being put anywhere, and the default cursor comes back.
    s.holdingsubj.clear();
    SetCursor(s, s.prefs.defcursor);
    return Flow::kGoOn;
}

Flow CallEvent(EngineState& s, GameFlow&, int slot, int pos) {
    const tactionrec a = TakeAction(s, slot, pos);
    // str5 names the instance whose stored event num1 is raised; it must be in the current room.
    const std::optional<Target> owner = FindInCurrentRoom(s, a.str5);
    if (!owner) return Flow::kGoOn;
    const tobjrec& inst = InstanceOf(s, *owner);
    // An empty event slot queues nothing, not even an overflow message.
    if (a.num1 < 0 || a.num1 >= static_cast<int>(inst.events.size()) ||
        inst.events[a.num1].event.empty())
        return Flow::kGoOn;
    // A copy of the stored event is raised, not a reference into the instance's list.
    const teventrec stored = inst.events[a.num1];
    RaiseEvent(s, stored);
    return Flow::kGoOn;
}

Flow PlaySoundCommand(EngineState& s, GameFlow&, int slot, int pos) {
    const tactionrec a = TakeAction(s, slot, pos);
    PlaySound(s, a.str1, a.str2);
    return Flow::kGoOn;
}

Flow FreezeGame(EngineState& s, GameFlow&, int slot, int pos) {
    const tactionrec a = TakeAction(s, slot, pos);
    s.frozen = true;
    // Any nonzero num1 freezes only the main character; 0 freezes the whole game.
    s.freezemode = a.num1 != 0 ? "mainchar" : "wholegame";
    return Flow::kGoOn;
}

Flow UnfreezeGame(EngineState& s, GameFlow&, int slot, int pos) {
    TakeAction(s, slot, pos);
    s.frozen = false;
    return Flow::kGoOn;
}

Flow ClearInProgress(EngineState& s, GameFlow&, int slot, int pos) {
    TakeAction(s, slot, pos);
    // This makes ifprogress false from now on.
    s.lastgameroom = -1;
    return Flow::kGoOn;
}

// Each word is registered through GameCommands into the single table that FindHandler searches.
constexpr CommandEntry kCommands[] = {
    {"newgame", NewGameCommand},
    {"exitgame", ExitGame},
    {"setlanguage", SetLanguageCommand},
    {"delholdingsubj", DropHeldSubject},
    {"callevent", CallEvent},
    {"playsnd", PlaySoundCommand},
    {"freezgame", FreezeGame},
    {"unfreezgame", UnfreezeGame},
    {"clearinprogress", ClearInProgress},
};

}  // namespace

std::span<const CommandEntry> GameCommands() {
    return kCommands;
}

}  // namespace ondrel::engine
