#pragma once

// Draws a room as the room view shows it into an image: background, perspective clips, placed
// objects by depth at their slots' sizes with their corner marks, zones and paths. Needs no window.

#include <QImage>
#include <array>
#include <string>

#include "ondrel/records.h"

namespace ondrel::editor {

struct ViewSwitches {
    bool objects = true, gizmo = true, zones = true, paths = true, clips = true;
};

// What a placed object slot is drawn with.
struct SlotPicture {
    QImage image;  // transparency applied; null for an empty slot or an unknown object
    int hotspotx = 0, hotspoty = 0;
    int depth = 0;
};

struct RoomScene {
    const troomrec* room = nullptr;
    const QImage* background = nullptr;  // null or a null image: none
    const std::array<SlotPicture, 30>* pictures = nullptr;
    int gamewidth = 640;  // the clips run across the game window's width
    ViewSwitches show;
    int object = -1, zone = -1, path = -1;  // selected slots, drawn red
};

// Draws into `target`, which keeps its size.
void PaintRoom(QImage& target, const RoomScene& scene);

}  // namespace ondrel::editor
