#pragma once

// The files the editor reads from its program folder, made by code: "click.wav" (the game
// sounds of a new game), "hotspot.bmp" and "depthborder.bmp" (the markers of the object
// editor's preview) and "nosprite.dxg" (the picture shown for an object without a sprite).

#include <cstdint>
#include <filesystem>
#include <vector>

#include "ondrel/png_image.h"

namespace ondrel::tool {

// An uncompressed 24-bit BMP file of the image (alpha dropped), rows stored bottom up.
std::vector<uint8_t> EncodeBmp(const Image& image);

// Writes the four files into `folder`, which must exist; each goes to a temporary file first
// and is renamed into place.
void WriteEditorFiles(const std::filesystem::path& folder);

}  // namespace ondrel::tool
