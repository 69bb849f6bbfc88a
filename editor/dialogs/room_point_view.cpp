/*
 * A widget that draws a room picture, its placed objects and a crosshair marker, and moves the
 * marker's point to wherever the user clicks.
 */
#include "dialogs/room_point_view.h"

#include <QMouseEvent>
#include <QPainter>

namespace ondrel::editor {

RoomPointView::RoomPointView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

void RoomPointView::SetRoom(const QImage& background, QSize size, std::vector<Placed> placed) {
    background_ = background;
    placed_ = std::move(placed);
    // The widget takes exactly the room's size and the background is drawn at (0, 0), so a clicked
    // point is in room coordinates.
    setFixedSize(size);
    update();
}

void RoomPointView::SetPoint(QPoint point) {
    point_ = point;
    update();
}

QImage RoomPointView::Marker() {
    QImage marker(25, 25, QImage::Format_ARGB32);
    marker.fill(Qt::transparent);
    QPainter painter(&marker);
    painter.setRenderHint(QPainter::Antialiasing);
    // The same circle and cross are drawn twice, wide in black and then thin in red, so the marker
    // shows on light and dark rooms alike.
    painter.setPen(QPen(Qt::black, 3));
    painter.drawEllipse(QPointF(10.5, 10.5), 7, 7);
    painter.drawLine(10, 0, 10, 20);
    painter.drawLine(0, 10, 20, 10);
    painter.setPen(QPen(QColor(255, 64, 64), 1));
    painter.drawEllipse(QPointF(10.5, 10.5), 7, 7);
    painter.drawLine(10, 1, 10, 19);
    painter.drawLine(1, 10, 19, 10);
    return marker;
}

void RoomPointView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!background_.isNull()) painter.drawImage(0, 0, background_);
    for (const auto& object : placed_) painter.drawImage(object.rect, object.picture);
    static const QImage marker = Marker();
    // Offsetting by the marker's own point (10, 10) puts the cross centre on point_.
    painter.drawImage(point_ - QPoint(10, 10), marker);
}

void RoomPointView::mouseMoveEvent(QMouseEvent* event) {
    pointer_ = event->position().toPoint();
}

void RoomPointView::mousePressEvent(QMouseEvent* event) {
    // The click itself counts as a last move, so a click without motion still lands on it.
    pointer_ = event->position().toPoint();
    SetPoint(pointer_);
}

}  // namespace ondrel::editor
