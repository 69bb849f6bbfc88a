#pragma once

// A room drawn with its placed objects and a marker on one point; a click moves the point.

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <optional>
#include <vector>

namespace ondrel::editor {

class RoomPointView : public QWidget {
    Q_OBJECT

  public:
    explicit RoomPointView(QWidget* parent = nullptr);

    struct Placed {
        QImage picture;  // transparency already applied
        QRect rect;      // the picture is stretched into it
    };

    // The background (null: none, a black area of `size`) and the objects in drawing order.
    void SetRoom(const QImage& background, QSize size, std::vector<Placed> placed);
    void SetPoint(QPoint point);
    QPoint point() const { return point_; }

    static QImage Marker();  // 25 x 25, its point at (10, 10)

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QImage background_;
    std::vector<Placed> placed_;
    QPoint point_;
    QPoint pointer_;
};

}  // namespace ondrel::editor
