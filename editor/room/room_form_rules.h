#pragma once

// The room editor's fields that wait for OK, without their widgets: what they show of the room
// record and how OK stores them.

#include <string>

#include "ondrel/records.h"
#include "window_kit/form_edits.h"

namespace ondrel::editor {

struct RoomForm {
    std::string name, music;
    std::string weather;  // empty while "Weather :" shows no item: the record keeps its own
    bool gameroom = false, showcursor = false;
    bool operator==(const RoomForm&) const = default;
};

template <>
struct FormFields<RoomForm> {
    static constexpr auto members = std::tuple{&RoomForm::name, &RoomForm::music,
                                               &RoomForm::weather, &RoomForm::gameroom,
                                               &RoomForm::showcursor};
};

RoomForm RoomFormOf(const troomrec& room);
troomrec StoreRoomForm(troomrec room, const RoomForm& form);

}  // namespace ondrel::editor
