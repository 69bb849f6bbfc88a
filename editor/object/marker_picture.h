#pragma once

#include <QImage>
#include <QString>

namespace ondrel::editor {

// A marker picture of the editor's program folder with its background (the colour of its
// bottom-left pixel) made transparent; a null image when the file is missing or unreadable.
QImage LoadMarkerPicture(const QString& path);

}  // namespace ondrel::editor
