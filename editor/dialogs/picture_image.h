#pragma once

// Pictures of picture sets as Qt images, with the set's transparency applied.

#include <QColor>
#include <QImage>
#include <QString>
#include <optional>

#include "ondrel/picture_set.h"

namespace ondrel::editor {

// The item's picture; a null image when its bytes cannot be decoded.
QImage DecodePicture(const PictureItem& item);

// `image` with every pixel of colour `key` made fully transparent.
QImage KeyOut(const QImage& image, QColor key);

// The picture as drawn: keyed out with the item's colour when the item is transparent.
QImage DrawnPicture(const PictureItem& item);

// A picture read by Qt's image readers, as PNG bytes; the reader's error otherwise.
struct LoadedPicture {
    std::vector<uint8_t> png;
    int width = 0, height = 0;
    QString error;
};
LoadedPicture LoadPictureFile(const QString& path);

// `image` shrunk to fit `width` x `height` with its proportions kept; unchanged when it fits.
QImage ShrinkToFit(const QImage& image, int width, int height);

}  // namespace ondrel::editor
