/*
 * Renders a room scene into an image in a fixed layer order: black fill, background, clip lines,
 * objects, zones, then paths, so each later layer draws over the earlier ones. PaintRoom is the
 * only entry point, and every helper reads the shared RoomScene. Each helper sets its pen through
 * Mark: red for the selected slot, white otherwise. Objects are visited in the slot order
 * DrawOrder gives for their depths. PlacedObjectRect places each one and may make it larger or
 * smaller than its image.
 */
#include "room/room_painter.h"

#include <QPainter>

#include "project/placement.h"
#include "project/room_geometry.h"

namespace ondrel::editor {
namespace {

QColor Mark(bool selected) {
    return selected ? QColor(Qt::red) : QColor(Qt::white);
}

// An outline through the pixels from (left, top) to (right, bottom), all four edges included.
void Frame(QPainter& painter, int left, int top, int right, int bottom) {
    QRect rect = QRect(QPoint(left, top), QPoint(right, bottom)).normalized();
    // QRect counts both end pixels: for left 10 and right 20, width() is 11, and drawing a width
    // of 10 puts the outline on columns 10 through 20.
    painter.drawRect(rect.x(), rect.y(), rect.width() - 1, rect.height() - 1);
}

void Clips(QPainter& painter, const RoomScene& scene) {
    // The room's miny and maxy each get a white band two pixels high (rows y and y + 1) across the
    // game width.
    for (int y : {scene.room->miny, scene.room->maxy})
        painter.fillRect(QRect(QPoint(0, y), QPoint(scene.gamewidth - 1, y + 1)), Qt::white);
}

void CornerMarks(QPainter& painter, const PlacedRect& r) {
    // Each tick is a sixth of its side: a rectangle 60 wide and 30 high gets 10-unit horizontal
    // and 5-unit vertical ticks at every corner.
    int h = (r.right - r.left) / 6, v = (r.bottom - r.top) / 6;
    painter.drawLine(r.left, r.top, r.left + h, r.top);
    painter.drawLine(r.left, r.top, r.left, r.top + v);
    painter.drawLine(r.right, r.top, r.right - h, r.top);
    painter.drawLine(r.right, r.top, r.right, r.top + v);
    painter.drawLine(r.left, r.bottom, r.left + h, r.bottom);
    painter.drawLine(r.left, r.bottom, r.left, r.bottom - v);
    painter.drawLine(r.right, r.bottom, r.right - h, r.bottom);
    painter.drawLine(r.right, r.bottom, r.right, r.bottom - v);
}

void Objects(QPainter& painter, const RoomScene& scene) {
    const auto& pictures = *scene.pictures;
    // Depths are gathered per slot so that DrawOrder can order the 30 slots of the pictures array.
    std::array<int, 30> depths{};
    for (int slot = 0; slot < 30; ++slot) depths[slot] = pictures[slot].depth;
    for (int slot : DrawOrder(depths)) {
        const troomobjrec& placed = scene.room->objects[slot];
        const SlotPicture& picture = pictures[slot];
        // Empty slots and slots without an image are skipped only after ordering, so their depths
        // still take part in DrawOrder.
        if (placed.objname.empty() || picture.image.isNull()) continue;
        PlacedRect r =
            PlacedObjectRect(placed.x, placed.y, placed.size, picture.hotspotx, picture.hotspoty,
                             picture.image.width(), picture.image.height());
        QRect target(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
        // A target of the image's own size draws unscaled. Any other valid target scales the image
        // into it. A target that is not valid, such as one whose right lies left of its left,
        // draws nothing.
        if (target.size() == picture.image.size())
            painter.drawImage(target.topLeft(), picture.image);
        else if (target.isValid())
            painter.drawImage(target, picture.image);
        // Marks are drawn right after their own object, so a later object's picture can cover an
        // earlier object's marks.
        if (scene.show.gizmo) {
            painter.setPen(Mark(slot == scene.object));
            CornerMarks(painter, r);
        }
    }
}

void Zones(QPainter& painter, const RoomScene& scene) {
    for (int slot = 0; slot < 10; ++slot) {
        const tzonerec& zone = scene.room->zones[slot];
        if (!zone.used) continue;
        QColor colour = Mark(slot == scene.zone);
        painter.setPen(colour);
        Frame(painter, zone.left, zone.top, zone.right, zone.bottom);
        // The destination square spans destx and desty plus or minus 5: an 11 x 11 white fill,
        // then a frame in the zone's colour.
        painter.fillRect(
            QRect(QPoint(zone.destx - 5, zone.desty - 5), QPoint(zone.destx + 5, zone.desty + 5)),
            Qt::white);
        Frame(painter, zone.destx - 5, zone.desty - 5, zone.destx + 5, zone.desty + 5);
        PointI centre = ZoneCentre(zone);
        painter.drawLine(zone.destx, zone.desty, centre.x, centre.y);
    }
}

void Paths(QPainter& painter, const RoomScene& scene) {
    for (int slot = 0; slot < 10; ++slot) {
        const tpathrec& path = scene.room->paths[slot];
        // PathDrawn decides which slots show; both arrowhead barbs end at the path's end point.
        if (!PathDrawn(path)) continue;
        painter.setPen(Mark(slot == scene.path));
        painter.drawLine(path.startx, path.starty, path.endx, path.endy);
        ArrowHead head = PathArrowHead(path);
        painter.drawLine(head.left.x, head.left.y, path.endx, path.endy);
        painter.drawLine(head.right.x, head.right.y, path.endx, path.endy);
    }
}

}  // namespace

void PaintRoom(QImage& target, const RoomScene& scene) {
    target.fill(Qt::black);
    QPainter painter(&target);
    // A background is drawn only when the scene supplies one and the room names one; otherwise the
    // black fill shows through.
    if (scene.background && !scene.room->background.empty())
        painter.drawImage(0, 0, *scene.background);
    if (scene.show.clips) Clips(painter, scene);
    // Objects also needs the pictures array, because it dereferences scene.pictures.
    if (scene.show.objects && scene.pictures) Objects(painter, scene);
    if (scene.show.zones) Zones(painter, scene);
    if (scene.show.paths) Paths(painter, scene);
}

}  // namespace ondrel::editor
