/*
 * Paints the preview picture at its natural size over a black fill, and turns pointer events into
 * pressed, moved and released signals in widget coordinates. Only the left button sends pressed
 * and released, while moved is sent whatever buttons are down.
 */
#include "inventory/inventory_view.h"

#include <QMouseEvent>
#include <QPainter>

namespace ondrel::editor {

InventoryView::InventoryView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    // paintEvent fills the whole rectangle itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void InventoryView::SetPicture(QImage picture) {
    picture_ = std::move(picture);
    update();
}

void InventoryView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(0, 0, picture_);
}

void InventoryView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) Q_EMIT pressed(event->position().toPoint());
}

void InventoryView::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT moved(event->position().toPoint());
}

void InventoryView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) Q_EMIT released(event->position().toPoint());
}

}  // namespace ondrel::editor
