#pragma once

// The object editor's preview: one picture of a picture set in a 161 x 153 area, scaled down
// to fit, with the hotspot marker and, in border mode, the border line and its marker.

#include <QImage>
#include <QWidget>
#include <optional>

#include "ondrel/picture_set.h"

namespace ondrel::editor {

class ObjectPreview : public QWidget {
    Q_OBJECT

  public:
    // The marker pictures; null images draw no marker.
    ObjectPreview(QImage hotspotmarker, QImage bordermarker, QWidget* parent = nullptr);

    void SetSet(PictureSet set);  // shows frame 0; an empty set shows nothing
    void SetFrame(int frame);
    void SetHotspot(int x, int y);
    void SetBorder(std::optional<int> border);  // nothing: constant depth, no border line

    const PictureSet& set() const { return set_; }
    int frame() const { return frame_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    PictureSet set_;
    QImage picture_;  // the shown frame, decoded
    int frame_ = 0;
    int hotspotx_ = 0, hotspoty_ = 0;
    std::optional<int> border_;
    QImage hotspotmarker_, bordermarker_;
};

}  // namespace ondrel::editor
