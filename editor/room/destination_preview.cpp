/*
 * Draws a zone's destination room in a small panel. Show records the room and path names and
 * reloads the background only when its folder entry changes. paintEvent stretches that picture
 * over the panel and draws each named path of the room on top, scaled from picture pixels to panel
 * pixels.
 */
#include "room/destination_preview.h"

#include <QPainter>

#include "project/room_geometry.h"
#include "room/room_pictures.h"

namespace ondrel::editor {

DestinationPreview::DestinationPreview(const Project& project, QWidget* parent)
    : QWidget(parent), project_(project) {
    setObjectName("preview");
    setMinimumSize(120, 80);
}

void DestinationPreview::Show(const std::string& room, const std::string& path) {
    room_ = room;
    path_ = path;
    int slot = room.empty() ? -1 : FindSlot(project_.rooms, room);
    std::string entry;
    if (slot >= 0 && !project_.rooms[slot].background.empty())
        entry = "rooms\\" + room + "\\" + project_.rooms[slot].background;
    // The cached entry avoids reloading the picture when only the chosen path changes, or when
    // Show is called again for the same room.
    if (entry != loadedentry_) {
        loadedentry_ = entry;
        background_ = entry.empty() ? QImage() : FirstPicture(project_, entry);
    }
    update();
}

void DestinationPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // The slot is looked up again at paint time because the project behind the reference may have
    // changed since Show.
    int slot = room_.empty() ? -1 : FindSlot(project_.rooms, room_);
    if (slot < 0) {
        painter.drawText(rect(), Qt::AlignCenter, "Select destination room");
        return;
    }
    if (background_.isNull()) return;
    painter.drawImage(rect(), background_);
    // Path ends are in picture pixels. For example, a 320-wide picture in a 160-wide panel gives
    // sx 0.5, so a path starting at x 100 is drawn from x 50.
    double sx = static_cast<double>(width()) / background_.width();
    double sy = static_cast<double>(height()) / background_.height();
    for (const tpathrec& path : project_.rooms[slot].paths) {
        if (path.name.empty()) continue;
        painter.setPen(path.name == path_ ? Qt::red : Qt::white);
        painter.drawLine(Nearest(path.startx * sx), Nearest(path.starty * sy),
                         Nearest(path.endx * sx), Nearest(path.endy * sy));
    }
}

}  // namespace ondrel::editor
