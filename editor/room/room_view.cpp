#include "room/room_view.h"

#include <QMouseEvent>
#include <QPainter>

namespace ondrel::editor {

RoomView::RoomView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setObjectName("roomview");
}

void RoomView::Show(const QImage& frame) {
    frame_ = frame;
    // Compared with the fixed size, not size(): a view not yet laid out may already measure
    // 640 x 480 by default, and a frame of that size must still fix it.
    if (minimumSize() != frame.size() || maximumSize() != frame.size())
        setFixedSize(frame.size());
    update();
}

void RoomView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, frame_);
}

void RoomView::mousePressEvent(QMouseEvent* event) {
    // A press acts at the last pointer position; report it first so that a press without a
    // move before it acts where it happened.
    Q_EMIT moved(event->position().toPoint());
    Q_EMIT pressed(event->position().toPoint());
}

void RoomView::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT moved(event->position().toPoint());
}

void RoomView::mouseReleaseEvent(QMouseEvent*) {
    Q_EMIT released();
}

}  // namespace ondrel::editor
