/*
 * Turns package picture items into Pictures: decoded PNG pixels with alpha set from the item's
 * transparency, a frame size, and a platform texture.
 */
#include "state/pictures.h"

namespace ondrel::engine {

Picture MakePicture(Platform& platform, const PictureItem& item, const std::string& entry) {
    Picture pic;
    pic.image = DecodePng(item.png, PictureWhat(entry, item));
    pic.transparent = item.transparent;
    pic.transparentcolor = (uint32_t{item.red} << 16) | (uint32_t{item.green} << 8) | item.blue;
    // Opaque pictures get full alpha everywhere; transparent ones clear alpha only on key-colour
    // pixels, other pixels keep their decoded alpha.
    for (uint32_t& px : pic.image.pixels) {
        if (!pic.transparent)
            px |= 0xFF000000u;
        else if ((px & 0xFFFFFFu) == pic.transparentcolor)
            px &= 0xFFFFFFu;
    }
    // A pattern size of zero or less makes the whole image one frame.
    pic.width = item.patternwidth > 0 ? item.patternwidth : pic.image.width;
    pic.height = item.patternheight > 0 ? item.patternheight : pic.image.height;
    pic.texture = platform.CreateTexture(pic.image);
    return pic;
}

PictureList LoadPictureList(Platform& platform, const Package& package, const std::string& entry) {
    const PictureSet set = package.LoadPictures(entry);
    CheckSetPixels(set, entry);
    PictureList list;
    for (const PictureItem& item : set.items) list.push_back(MakePicture(platform, item, entry));
    return list;
}

}  // namespace ondrel::engine
