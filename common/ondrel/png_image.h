#pragma once

// PNG decoding and encoding for pictures and walk masks.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ondrel {

// Decoded pictures are bounded so that a hostile file cannot ask for unbounded memory.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr std::size_t kMaxPicturePixels = std::size_t{32} << 20;

// 32-bit pixels 0xAARRGGBB, rows top to bottom.
struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Throws FormatError naming `what` when the bytes are not a decodable PNG within the bounds.
Image DecodePng(std::span<const uint8_t> bytes, const std::string& what);

// The stored value of each pixel: the palette index of a palette PNG, the grey level of a
// greyscale one, 0xRRGGBB of a true-colour one (alpha ignored). Walk masks read these.
Image DecodePngRaw(std::span<const uint8_t> bytes, const std::string& what);

// Width and height from the header alone; throws FormatError like DecodePng.
struct PngSize {
    int width = 0, height = 0;
};
PngSize ReadPngSize(std::span<const uint8_t> bytes, const std::string& what);

// RGBA PNG of the image (alpha from the top byte).
std::vector<uint8_t> EncodePng(const Image& image);

}  // namespace ondrel
