/*
 * Keeps the pictures of one set at no more than kMaxPicturePixels in total. Only each PNG's header
 * is read for its size, and errors name the entry and the picture.
 */
#include "ondrel/picture_bounds.h"

#include "ondrel/errors.h"
#include "ondrel/png_image.h"

namespace ondrel {

std::string PictureWhat(const std::string& entry, const PictureItem& item) {
    return entry + " picture \"" + item.name + "\"";
}

void CheckSetPixels(const PictureSet& set, const std::string& entry) {
    std::size_t pixels = 0;
    for (const PictureItem& item : set.items) {
        const PngSize size = ReadPngSize(item.png, PictureWhat(entry, item));
        // The sum is checked after every item, so the error comes as soon as the limit is passed
        // and the sum cannot grow much past it.
        pixels += static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
        if (pixels > kMaxPicturePixels)
            throw FormatError(entry + ": its pictures have more than " +
                              std::to_string(kMaxPicturePixels) + " pixels together");
    }
}

}  // namespace ondrel
