#pragma once

// Pictures as the engine holds them: the decoded image (kept for pixel tests) with its
// transparent colour keyed out, and the texture the platform draws.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ondrel/package.h"
#include "ondrel/picture_bounds.h"
#include "ondrel/png_image.h"
#include "platform/platform.h"

namespace ondrel::engine {

struct Picture {
    Image image;                // 0xAARRGGBB; keyed-out pixels have alpha 0, colours kept
    int width = 0, height = 0;  // the pattern size when the set gives one, else the image's
    bool transparent = true;
    uint32_t transparentcolor = 0;  // 0xRRGGBB
    std::shared_ptr<Texture> texture;
};

using PictureList = std::vector<Picture>;

// Decodes one item of a picture set; `entry` names it in errors.
Picture MakePicture(Platform& platform, const PictureItem& item, const std::string& entry);

// Every item of the package's picture set `entry`; a missing entry is an empty list.
PictureList LoadPictureList(Platform& platform, const Package& package, const std::string& entry);

}  // namespace ondrel::engine
