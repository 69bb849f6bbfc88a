/*
 * Draws one frame of a picture set in a fixed-size widget, with a hotspot marker and an optional
 * border line. SetSet, SetFrame, SetHotspot and SetBorder store their state and schedule a
 * repaint. paintEvent and mouseMoveEvent both recompute the placement from the decoded frame
 * through PlacePreview, HotspotMarker and BorderLine, so the drawn markers and the cursor's hit
 * test agree. When the mouse is over either marker, the cursor becomes a move cursor.
 */
#include "object/object_preview.h"

#include <QMouseEvent>
#include <QPainter>

#include "dialogs/picture_image.h"
#include "project/object_resources.h"

namespace ondrel::editor {

ObjectPreview::ObjectPreview(QImage hotspotmarker, QImage bordermarker, QWidget* parent)
    : QWidget(parent),
      hotspotmarker_(std::move(hotspotmarker)),
      bordermarker_(std::move(bordermarker)) {
    setFixedSize(kPreviewWidth, kPreviewHeight);
    // Makes mouseMoveEvent arrive without a pressed button, so the cursor shape can follow
    // hovering.
    setMouseTracking(true);
}

void ObjectPreview::SetSet(PictureSet set) {
    set_ = std::move(set);
    frame_ = -1;
    SetFrame(0);
}

void ObjectPreview::SetFrame(int frame) {
    frame_ = frame;
    picture_ = QImage();
    // A frame outside the set, including any frame of an empty set, leaves picture_ null, and only
    // the background is painted.
    if (frame_ >= 0 && frame_ < static_cast<int>(set_.items.size())) {
        const PictureItem& item = set_.items[frame_];
        picture_ = DrawnPicture(item);
        PictureSize size = SizeOfPicture(item);
        // The decoded image is cut down to the picture's stated size from its top-left corner; a
        // zero or negative stated size keeps the whole image.
        if (!picture_.isNull() && size.width > 0 && size.height > 0)
            picture_ = picture_.copy(0, 0, size.width, size.height);
    }
    update();
}

void ObjectPreview::SetHotspot(int x, int y) {
    hotspotx_ = x;
    hotspoty_ = y;
    update();
}

void ObjectPreview::SetBorder(std::optional<int> border) {
    border_ = border;
    update();
}

void ObjectPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    // With no picture, neither marker nor border line is drawn.
    if (picture_.isNull()) return;
    PreviewPlacement place = PlacePreview(picture_.width(), picture_.height());
    QRectF target(place.left, place.top, picture_.width() * place.scale,
                  picture_.height() * place.scale);
    painter.drawImage(target, picture_);
    MarkerPoint hotspot = HotspotMarker(place, hotspotx_, hotspoty_);
    // The marker image is drawn with its top-left corner 10 pixels up and left of the hotspot
    // point.
    if (!hotspotmarker_.isNull()) painter.drawImage(hotspot.x - 10, hotspot.y - 10, hotspotmarker_);
    if (border_) {
        // The line is drawn black with a white line one pixel below it, so it shows on both light
        // and dark pictures; it starts at x 20, and the border marker is drawn from x 0.
        int y = BorderLine(place, *border_);
        painter.setPen(Qt::black);
        painter.drawLine(20, y, width() - 1, y);
        painter.setPen(Qt::white);
        painter.drawLine(20, y + 1, width() - 1, y + 1);
        if (!bordermarker_.isNull()) painter.drawImage(0, y - 10, bordermarker_);
    }
}

void ObjectPreview::mouseMoveEvent(QMouseEvent* event) {
    std::optional<int> line;
    // A point far outside the widget, so no hotspot can be hit while no picture is shown.
    MarkerPoint hotspot{-1000, -1000};
    if (!picture_.isNull()) {
        PreviewPlacement place = PlacePreview(picture_.width(), picture_.height());
        hotspot = HotspotMarker(place, hotspotx_, hotspoty_);
        if (border_) line = BorderLine(place, *border_);
    }
    QPoint at = event->position().toPoint();
    setCursor(OverMarker(at.x(), at.y(), hotspot, line) ? Qt::SizeAllCursor : Qt::ArrowCursor);
}

}  // namespace ondrel::editor
