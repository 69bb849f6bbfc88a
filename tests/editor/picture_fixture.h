#pragma once

// Picture sets of one plain picture, for tests that look at what a window draws.

#include <QBuffer>
#include <QColor>
#include <QImage>

#include "ondrel/picture_set.h"

namespace ondrel::editor::testing {

inline PictureSet OnePicture(QSize size, QColor color, bool transparent = false) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    PictureItem item;
    item.name = "picture";
    item.transparent = transparent;
    item.png.assign(bytes.begin(), bytes.end());
    return PictureSet{{item}};
}

}  // namespace ondrel::editor::testing
