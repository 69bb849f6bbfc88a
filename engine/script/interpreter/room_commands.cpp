// Commands that change rooms: entering one, its background and music, the way back into the game,
// and the fades.

#include "rules/drawing/fade.h"
#include "rules/panels/inventory.h"
#include "rules/rooms/room_pictures.h"
#include "script/interpreter/command_support.h"
#include "script/interpreter/command_table.h"
#include "script/queue/event_queue.h"
#include "state/extensions.h"

namespace ondrel::engine {

namespace {

// The main character starts on the path and walks it without holding any script.
void EnterByPath(EngineState& s, const tpathrec& path) {
    tobjrec& hero = s.room().objects[0];
    hero.x = path.startx;
    hero.y = path.starty;
    teventrec ev;
    ev.event = "onpath";
    tactionrec& walk = ev.actions.Edit(0);
    walk.command = "walkto";
    walk.str1 = s.prefs.mainchar;
    walk.str3 = "room";
    walk.str4 = path.direction;
    walk.num1 = static_cast<int16_t>(path.endx);
    walk.num2 = static_cast<int16_t>(path.endy);
    walk.num3 = 0;
    RaiseEvent(s, ev);
}

Flow ChangeRoomCommand(EngineState& s, GameFlow& flow, int slot, int pos) {
    const tactionrec a = TakeAction(s, slot, pos);
    const int room = FindRoom(s, a.str1);
    if (room < 0) return Flow::kGoOn;
    s.hero.walking = false;
    flow.ChangeRoom(s, room);
    if (!s.room().gameroom) {
        s.savedsubj = s.holdingsubj;
        s.holdingsubj.clear();
        return Flow::kGoOn;
    }
    if (a.str2.empty()) return Flow::kGoOn;  // unnamed path slots are no paths
    for (const tpathrec& path : s.room().paths)
        if (path.name == a.str2) EnterByPath(s, path);
    return Flow::kGoOn;
}

Flow ChangeBackground(EngineState& s, GameFlow&, int slot, int pos) {
    const tactionrec a = TakeAction(s, slot, pos);
    const int room = FindRoom(s, a.str1);
    if (room < 0) return Flow::kGoOn;
    s.rooms[room].background = a.str2;
    if (room == s.curroom) LoadBackground(s, s.room());
    return Flow::kGoOn;
}

Flow ChangeMusic(EngineState& s, GameFlow&, int slot, int pos) {
    const tactionrec a = TakeAction(s, slot, pos);
    const int room = FindRoom(s, a.str1);
    if (room < 0) return Flow::kGoOn;
    s.rooms[room].music = a.str2;
    if (room == s.curroom) s.extensions->PlayRoomMusic(s);
    return Flow::kGoOn;
}

Flow BackToGame(EngineState& s, GameFlow& flow, int slot, int pos) {
    TakeAction(s, slot, pos);
    if (s.lastgameroom == -1) {
        ShowMessage(s, "Message", "No game in progress");
        return Flow::kGoOn;
    }
    // Handed back once: a later save must not bring it back after the game used it up.
    HoldSubject(s, s.savedsubj);
    s.savedsubj.clear();
    flow.ChangeRoom(s, s.lastgameroom);
    return Flow::kGoOn;
}

Flow FadeOutCommand(EngineState& s, GameFlow&, int slot, int pos) {
    TakeAction(s, slot, pos);
    FadeOut(s);
    return Flow::kGoOn;
}

Flow FadeInCommand(EngineState& s, GameFlow&, int slot, int pos) {
    TakeAction(s, slot, pos);
    FadeIn(s);
    return Flow::kGoOn;
}

constexpr CommandEntry kCommands[] = {
    {"changeroom", ChangeRoomCommand}, {"changebg", ChangeBackground}, {"changemusic", ChangeMusic},
    {"backtogame", BackToGame},        {"fadeout", FadeOutCommand},    {"fadein", FadeInCommand},
};

}  // namespace

std::span<const CommandEntry> RoomCommands() {
    return kCommands;
}

}  // namespace ondrel::engine
