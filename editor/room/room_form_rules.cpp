/*
 * Moves a room record's five editable fields into a form and back; StoreRoomForm edits a copy, so
 * record fields the form lacks pass through unchanged.
 */
#include "room/room_form_rules.h"

namespace ondrel::editor {

RoomForm RoomFormOf(const troomrec& room) {
    return {room.name, room.music, room.weather, room.gameroom, room.showcursor};
}

troomrec StoreRoomForm(troomrec room, const RoomForm& form) {
    room.name = form.name;
    room.music = form.music;
    if (!form.weather.empty()) room.weather = form.weather;
    room.gameroom = form.gameroom;
    room.showcursor = form.showcursor;
    return room;
}

}  // namespace ondrel::editor
