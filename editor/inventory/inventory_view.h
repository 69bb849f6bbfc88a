#pragma once

// The preview surface: shows a picture at 1:1 and reports the left button's gestures and every
// pointer move in its own coordinates.

#include <QImage>
#include <QWidget>

namespace ondrel::editor {

class InventoryView : public QWidget {
    Q_OBJECT

  public:
    explicit InventoryView(QWidget* parent = nullptr);

    void SetPicture(QImage picture);
    const QImage& picture() const { return picture_; }

  Q_SIGNALS:
    void pressed(QPoint at);
    void moved(QPoint at);
    void released(QPoint at);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QImage picture_;
};

}  // namespace ondrel::editor
