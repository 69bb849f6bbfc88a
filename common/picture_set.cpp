/*
 * Encodes and decodes a picture set as a header with magic and item count, followed by each item
 * in turn. An item is its name, transparency flag, red, green and blue bytes, pattern width and
 * height, and PNG bytes. The decoder reads exactly the fields the encoder writes and in the same
 * order, so the two must change together. The PNG bytes are carried as they are and not decoded
 * here.
 */
#include "ondrel/picture_set.h"

#include "ondrel/byte_stream.h"

namespace ondrel {

namespace {
constexpr std::string_view kMagic = "ODXG";
// Name length, flag, colour, pattern size and picture length of an item with no name or picture.
constexpr std::size_t kMinItemBytes = 2 + 1 + 3 + 4 + 4 + 4;
}  // namespace

std::vector<uint8_t> EncodePictureSet(const PictureSet& set) {
    ByteWriter out;
    WriteSetHeader(out, kMagic, set.items.size());
    for (const PictureItem& item : set.items) {
        out.text16(item.name);
        out.u8(item.transparent ? 1 : 0);
        out.u8(item.red);
        out.u8(item.green);
        out.u8(item.blue);
        out.i32(item.patternwidth);
        out.i32(item.patternheight);
        out.bytes32(item.png);
    }
    return out.take();
}

PictureSet DecodePictureSet(std::span<const uint8_t> bytes, const std::string& entry) {
    ByteReader in(bytes, entry);
    uint32_t count = ReadSetHeader(in, kMagic, kMinItemBytes);
    PictureSet set;
    for (uint32_t i = 0; i < count; ++i) {
        PictureItem item;
        // The name comes with a 16-bit length in front, which matches text16 in the encoder.
        item.name = in.text(in.u16("name length"), "name");
        item.transparent = in.u8("transparent flag") != 0;
        item.red = in.u8("red");
        item.green = in.u8("green");
        item.blue = in.u8("blue");
        item.patternwidth = in.i32("pattern width");
        item.patternheight = in.i32("pattern height");
        // The span points into the input bytes, so it is copied into the item before the item is
        // stored.
        std::span<const uint8_t> png = in.bytes(in.u32("picture length"), "picture");
        item.png.assign(png.begin(), png.end());
        set.items.push_back(std::move(item));
    }
    // This is reached only once all count items have been read.
    in.expect_end();
    return set;
}

}  // namespace ondrel
