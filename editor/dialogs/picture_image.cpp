/*
 * Converts between the PNG bytes kept in picture items and Qt images: files in any format Qt can
 * read are re-encoded as PNG, stored bytes are decoded back, and the key colour is cut out when
 * the item is transparent.
 */
#include "dialogs/picture_image.h"

#include <QBuffer>
#include <QImageReader>

namespace ondrel::editor {

QImage DecodePicture(const PictureItem& item) {
    QImage image;
    image.loadFromData(item.png.data(), static_cast<int>(item.png.size()), "PNG");
    return image;
}

QImage KeyOut(const QImage& image, QColor key) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    // Only the colour bits are compared, so a pixel matches whatever its alpha: key (255, 0, 255)
    // gives 0xff00ff, which matches pixel 0xffff00ff, and that pixel becomes 0, fully transparent.
    const QRgb rgb = key.rgb() & 0xffffff;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0xffffff) == rgb) line[x] = 0;
    }
    return out;
}

QImage DrawnPicture(const PictureItem& item) {
    QImage image = DecodePicture(item);
    if (image.isNull() || !item.transparent) return image;
    return KeyOut(image, QColor(item.red, item.green, item.blue));
}

LoadedPicture LoadPictureFile(const QString& path) {
    LoadedPicture result;
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull()) {
        result.error = path + ": " + reader.errorString();
        return result;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The picture is re-encoded into memory, so the item stores PNG bytes whatever the file's own
    // format was.
    if (!image.save(&buffer, "PNG")) {
        result.error = path + ": the picture cannot be stored as PNG";
        return result;
    }
    result.png.assign(bytes.begin(), bytes.end());
    result.width = image.width();
    result.height = image.height();
    return result;
}

QImage ShrinkToFit(const QImage& image, int width, int height) {
    if (image.isNull() || (image.width() <= width && image.height() <= height)) return image;
    // qMax keeps each side of the target at least one pixel; a 400 x 200 image fitted into 100 x
    // 100 becomes 100 x 50.
    return image.scaled(qMax(1, width), qMax(1, height), Qt::KeepAspectRatio,
                        Qt::SmoothTransformation);
}

}  // namespace ondrel::editor
