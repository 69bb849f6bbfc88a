/*
 * Builds the four support files the editor loads and writes them into a given folder. The two
 * markers are drawn on a Canvas over a magenta background and encoded by EncodeBmp. The "no
 * sprite" picture is drawn with the pixel font and packed as a one-item picture set, and the click
 * sound comes from ClickWave. Each file goes through WriteInPlace, which writes a ".tmp" file
 * beside the target and renames it over the target.
 */
#include "editor_files.h"

#include <string>

#include "demo/canvas.h"
#include "demo/pixel_font.h"
#include "ondrel/errors.h"
#include "ondrel/picture_set.h"
#include "ondrel/record_file.h"
#include "project/click_wave.h"

namespace ondrel::tool {

namespace {

using demo::Canvas;
using demo::Rgb;

// The markers' background: the editor keys out the colour of the bottom-left pixel.
constexpr uint32_t kBackground = Rgb(255, 0, 255);
constexpr uint32_t kRed = Rgb(255, 48, 48);
constexpr uint32_t kBlack = Rgb(0, 0, 0);

// Writes the low `bytes` bytes of `value`, least significant first. For example, 54 with 4 bytes
// gives 36 00 00 00 in hex.
void PutLittle(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A cross in a ring, centred on (10, 10): the editor draws it 10 pixels up and left of the point.
Image HotspotMarker() {
    Canvas c(21, 21, kBackground);
    c.Ellipse(10, 10, 7, 7, kBlack);
    c.Ellipse(10, 10, 5, 5, kBackground);
    c.Rect(9, 0, 3, 21, kBlack);
    c.Rect(0, 9, 21, 3, kBlack);
    // The red strokes run down the middle column of the three-pixel black bars and stop one pixel
    // short of each end, so each stroke has a black outline.
    c.Line(10, 1, 10, 19, kRed);
    c.Line(1, 10, 19, 10, kRed);
    return c.image();
}

// An arrow pointing right at the border line, which runs through row 10.
Image BorderMarker() {
    Canvas c(20, 21, kBackground);
    // Both tips lie on row 10, at x 19 and x 17. The red arrow sits inside the black one, which
    // leaves a black edge around it.
    c.Polygon({0, 6, 11, 6, 11, 2, 19, 10, 11, 18, 11, 14, 0, 14}, kBlack);
    c.Polygon({1, 8, 12, 8, 12, 5, 17, 10, 12, 15, 12, 12, 1, 12}, kRed);
    return c.image();
}

PictureSet NoSpritePicture() {
    const std::string text = "NO SPRITE";
    // The width allows 8 pixels of margin on each side of the text, which is drawn from x 8.
    const int width = demo::PixelTextWidth(text, 2) + 16;
    Canvas c(width, 32, Rgb(224, 224, 224));
    c.Rect(0, 0, width, 2, kBlack);
    c.Rect(0, 30, width, 2, kBlack);
    c.Rect(0, 0, 2, 32, kBlack);
    c.Rect(width - 2, 0, 2, 32, kBlack);
    demo::DrawPixelText(c, 8, 9, text, kRed, 2);
    PictureItem item;
    item.name = "nosprite";
    item.transparent = false;
    item.png = EncodePng(c.image());
    return PictureSet{{item}};
}

void WriteInPlace(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    WriteFileBytes(temp.string(), bytes);
    std::error_code error;
    // The error_code overload reports a failed rename without throwing. The temp file is then
    // removed, ignoring any error from that, and an IoError naming the target is raised.
    std::filesystem::rename(temp, path, error);
    if (error) {
        std::filesystem::remove(temp, error);
        throw IoError(path.string() + ": cannot write");
    }
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const Image& image) {
    // Each row is padded to a multiple of 4 bytes. For width 21: 21*3 = 63, 63 + 3 = 66, and 66 &
    // ~3 = 64, so one pad byte per row.
    const uint32_t rowbytes = (static_cast<uint32_t>(image.width) * 3 + 3) & ~3u;
    const uint32_t pixelbytes = rowbytes * static_cast<uint32_t>(image.height);
    std::vector<uint8_t> out{'B', 'M'};
    // The file size counts 54 header bytes (a 14-byte file header plus a 40-byte info header) and
    // the pixels.
    PutLittle(out, 54 + pixelbytes, 4);
    PutLittle(out, 0, 4);
    PutLittle(out, 54, 4);
    PutLittle(out, 40, 4);
    PutLittle(out, static_cast<uint32_t>(image.width), 4);
    // A positive height marks the rows as stored bottom up, which is why the loop below starts at
    // the last image row.
    PutLittle(out, static_cast<uint32_t>(image.height), 4);
    PutLittle(out, 1, 2);
    // One colour plane at 24 bits per pixel; the 0 that follows means no compression.
    PutLittle(out, 24, 2);
    PutLittle(out, 0, 4);
    PutLittle(out, pixelbytes, 4);
    PutLittle(out, 2835, 4);  // 72 dots per inch
    PutLittle(out, 2835, 4);
    PutLittle(out, 0, 4);
    PutLittle(out, 0, 4);
    for (int y = image.height - 1; y >= 0; --y) {
        // Keeps the low three bytes of each pixel, least significant first, and drops the top
        // byte.
        for (int x = 0; x < image.width; ++x) PutLittle(out, image.at(x, y) & 0xFFFFFF, 3);
        // Appends zero bytes to fill the row out to `rowbytes`.
        out.resize(out.size() + (rowbytes - image.width * 3), 0);
    }
    return out;
}

void WriteEditorFiles(const std::filesystem::path& folder) {
    // The folder is checked first, so no temp file is attempted in a missing folder.
    if (!std::filesystem::is_directory(folder)) throw IoError(folder.string() + ": no such folder");
    WriteInPlace(folder / "click.wav", editor::ClickWave());
    WriteInPlace(folder / "hotspot.bmp", EncodeBmp(HotspotMarker()));
    WriteInPlace(folder / "depthborder.bmp", EncodeBmp(BorderMarker()));
    WriteInPlace(folder / "nosprite.dxg", EncodePictureSet(NoSpritePicture()));
}

}  // namespace ondrel::tool
