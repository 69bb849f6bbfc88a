#pragma once

// The room at 1:1 at the top of the room editor: shows the image the editor draws and reports
// presses, pointer moves and releases in room coordinates.

#include <QImage>
#include <QWidget>

namespace ondrel::editor {

class RoomView : public QWidget {
    Q_OBJECT

  public:
    explicit RoomView(QWidget* parent = nullptr);

    // The view takes the image's size.
    void Show(const QImage& frame);
    const QImage& frame() const { return frame_; }

  Q_SIGNALS:
    void pressed(QPoint at);
    void moved(QPoint at);
    void released();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QImage frame_;
};

}  // namespace ondrel::editor
