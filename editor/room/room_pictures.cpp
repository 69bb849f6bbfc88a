/*
 * Loads the images a room is drawn with, each taken from the first item of a picture set and
 * converted to premultiplied ARGB. A set comes either from the project's package or from a file
 * beside the program. Read and decode failures return a null image. The no-sprite placeholder
 * instead falls back to a blank square.
 */
#include "room/room_pictures.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "dialogs/picture_image.h"

namespace ondrel::editor {
namespace {

QImage FirstOf(const PictureSet& set, bool blackkey) {
    if (set.items.empty()) return {};
    const PictureItem& item = set.items.front();
    // With blackkey the item is decoded and black keyed out; otherwise DrawnPicture produces the
    // item as drawn.
    QImage image = blackkey ? KeyOut(DecodePicture(item), Qt::black) : DrawnPicture(item);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

QImage FirstPicture(const Project& project, const std::string& entry, bool blackkey) {
    if (!project.package) return {};
    try {
        auto bytes = project.package->OpenEntry(entry);
        if (!bytes) return {};
        return FirstOf(DecodePictureSet(*bytes, entry), blackkey);
    } catch (const std::exception&) {
        return {};  // an unreadable set draws as nothing, like a missing one
    }
}

QImage NoSpritePicture(const std::string& programfolder) {
    std::filesystem::path path = std::filesystem::path(programfolder) / "nosprite.dxg";
    std::ifstream file(path, std::ios::binary);
    // A file that fails to open gives an empty byte vector, and the vector is decoded only when
    // the stream did open.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    QImage image;
    try {
        if (file.is_open()) image = FirstOf(DecodePictureSet(bytes, path.string()), false);
    } catch (const std::exception&) {
    }
    if (image.isNull()) {
        image = QImage(32, 32, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    return image;
}

QImage ObjectPicture(const Project& project, const tobjrec& object,
                     const std::string& programfolder) {
    if (object.sprite.empty()) return NoSpritePicture(programfolder);
    // Sprite entries live under the object's own folder in the package.
    return FirstPicture(project, "objects\\" + object.name + "\\" + object.sprite,
                        object.maskonly);
}

}  // namespace ondrel::editor
