#pragma once

// Picture sets (".dxg"): an ordered list of named pictures with transparency and pattern size.
// Stored form, little-endian: "ODXG", u16 version 1, u16 flags 0, u32 count; per item: u16 name
// length, name (UTF-8), u8 transparent, u8 red, green, blue, i32 pattern width, i32 pattern
// height (0 = the picture's own size), u32 length, that many bytes of a PNG file.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ondrel {

struct PictureItem {
    std::string name;
    bool transparent = true;  // new items key out black
    uint8_t red = 0, green = 0, blue = 0;
    int32_t patternwidth = 0, patternheight = 0;
    std::vector<uint8_t> png;
    bool operator==(const PictureItem&) const = default;
};

struct PictureSet {
    std::vector<PictureItem> items;
    bool operator==(const PictureSet&) const = default;
};

std::vector<uint8_t> EncodePictureSet(const PictureSet& set);
// Throws FormatError naming `entry` when the bytes are not a well-formed set.
PictureSet DecodePictureSet(std::span<const uint8_t> bytes, const std::string& entry);

}  // namespace ondrel
