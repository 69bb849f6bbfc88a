/*
 * Switches the current room and starts new games. ChangeRoom resets the old room's dialog, timers,
 * queued timer events and hover before raising "onroomenter", so scripts run against the fully
 * loaded new room. NewGame loads the inventory, cells, rooms and language, then enters the start
 * room through ChangeRoom.
 */
#include "flow/rooms/change_room.h"

#include "flow/rooms/load_rooms.h"
#include "rules/drawing/rain.h"
#include "rules/languages/languages.h"
#include "rules/panels/load_inventory.h"
#include "rules/rooms/instance_sprites.h"
#include "rules/rooms/room_pictures.h"
#include "rules/rooms/timers.h"
#include "state/extensions.h"
#include "state/fatal.h"

namespace ondrel::engine {

void ChangeRoom(EngineState& s, int room) {
    s.curroom = room;
    s.dialogshown = false;
    troom& r = s.room();
    // lastgameroom is what a saved game records as the room to continue in; a room that is not a
    // game room leaves it at the previous one.
    if (r.gameroom) s.lastgameroom = room;
    s.roomcaption = Translate(s, r.caption);
    LoadBackground(s, r);
    LoadWalkMask(s, r);
    // Starts at 1, leaving slot 0, the main character, to the separate load in NewGame.
    for (int k = 1; k < static_cast<int>(r.objects.size()); ++k) LoadInstanceSprites(s, k, room);
    s.extensions->PlayRoomMusic(s);
    if (r.weather == "Rain") SeedRain(s);
    // Pending "ontimer" events of the old room are overwritten with empty records in place,
    // keeping the queue's length.
    for (teventrec& ev : s.eventqueue)
        if (ev.event == "ontimer") ev = teventrec{};
    for (int i = 0; i < kTimerRows; ++i) {
        if (i < static_cast<int>(r.objects.size()))
            SetupTimers(s, i);
        else
            s.timers[i].fill(TimerSlot{});
    }
    // Raising may change the instance list, so index afresh each time. Deleted instances (no
    // name) raise nothing.
    for (std::size_t i = 0; i < s.room().objects.size(); ++i)
        for (std::size_t e = 0; e < s.room().objects[i].events.size(); ++e)
            if (!s.room().objects[i].name.empty() &&
                s.room().objects[i].events[e].event == "onroomenter")
                s.extensions->RaiseEvent(s, s.room().objects[i].events[e]);
    s.hovered = -1;
    s.extensions->UpdateHover(s);
    s.fadedout = false;
}

void NewGame(EngineState& s) {
    LoadInventory(s);
    for (int c = 0; c < kCells; ++c) LoadCellPicture(s, c);
    LoadRooms(s);
    int old = s.langindex;
    s.langindex = s.prefs.deflang;
    SetLanguage(s, old);
    if (s.startroom.empty()) throw FatalError("No game startroom found", "Error");
    s.curroom = FindRoom(s, s.startroom);
    LoadInstanceSprites(s, 0, s.curroom);
    ChangeRoom(s, s.curroom);
}

}  // namespace ondrel::engine
