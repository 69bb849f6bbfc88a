/*
 * Loads a marker picture and keys out its background, taken from the bottom-left pixel's colour.
 */
#include "object/marker_picture.h"

#include "dialogs/picture_image.h"

namespace ondrel::editor {

QImage LoadMarkerPicture(const QString& path) {
    QImage image(path);
    if (image.isNull()) return image;
    return KeyOut(image, image.pixelColor(0, image.height() - 1));
}

}  // namespace ondrel::editor
