/*
 * Checks the picture set codec: the exact little-endian bytes EncodePictureSet writes, round trips
 * through DecodePictureSet, and refusal of cut, inconsistent or overlong input. Every refusal is a
 * FormatError whose message starts with the entry name and ": ", which ExpectRefused checks.
 */
#include "ondrel/picture_set.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace ondrel {
namespace {

using test::Bytes;
using test::FormatErrorOf;

const std::string kEntry = "objects\\door\\sprite0.dxg";

// One item named "ab", transparent, colour 1 2 3, pattern 32 x -1, picture bytes "PNG".
std::vector<uint8_t> OneItem() {
    // Byte offsets: 0 magic, 4 version (2 bytes), 6 flags (2), 8 item count (4), 12 name length
    // (2), 14 name, 16 transparent byte, 17 to 19 colour, 20 and 24 the two signed 4-byte pattern
    // values, 28 picture length (4), 32 picture bytes, 35 bytes in all.
    return Bytes(std::string("ODXG\1\0\0\0\1\0\0\0", 12) + std::string("\2\0ab\1\1\2\3", 8) +
                 std::string("\x20\0\0\0\xff\xff\xff\xff\3\0\0\0PNG", 15));
}

void ExpectRefused(const std::vector<uint8_t>& bytes, const std::string& why) {
    std::string message = FormatErrorOf([&] { DecodePictureSet(bytes, kEntry); });
    EXPECT_TRUE(message.starts_with(kEntry + ": ")) << why << ": " << message;
}

TEST(PictureSet, StoredFormIsLittleEndianItemByItem) {
    PictureSet set;
    set.items.push_back({"ab", true, 1, 2, 3, 32, -1, Bytes("PNG")});
    EXPECT_EQ(EncodePictureSet(set), OneItem());
    EXPECT_EQ(DecodePictureSet(OneItem(), kEntry), set);
}

TEST(PictureSet, RoundTripsOrderNamesAndSettings) {
    PictureSet set;
    EXPECT_EQ(DecodePictureSet(EncodePictureSet(set), kEntry), set);
    // The 70000-byte picture needs a length above 16 bits. The items below add a non-ASCII name,
    // an empty picture, an empty name, a negative pattern value and the largest int32.
    set.items.push_back({"walk1.bmp", false, 255, 0, 128, 0, 0, std::vector<uint8_t>(70000, 7)});
    set.items.push_back({"Tür ü", true, 0, 0, 0, 64, 48, {}});
    set.items.push_back({"", true, 9, 9, 9, -5, 2147483647, Bytes("x")});
    EXPECT_EQ(DecodePictureSet(EncodePictureSet(set), kEntry), set);
}

TEST(PictureSet, AnyNonZeroTransparentByteIsTrue) {
    std::vector<uint8_t> bytes = OneItem();
    // In OneItem, offset 16 is the transparent flag, just after the two name bytes.
    bytes[16] = 2;
    EXPECT_TRUE(DecodePictureSet(bytes, kEntry).items.at(0).transparent);
    bytes[16] = 0;
    EXPECT_FALSE(DecodePictureSet(bytes, kEntry).items.at(0).transparent);
}

TEST(PictureSet, EveryTruncationIsRefused) {
    PictureSet set;
    set.items.push_back({"a", true, 1, 2, 3, 4, 5, Bytes("one")});
    set.items.push_back({"bc", false, 0, 0, 0, 0, 0, Bytes("two!")});
    const std::vector<uint8_t> whole = EncodePictureSet(set);
    // Every proper prefix of the encoding, from empty to one byte short, must fail; none may
    // decode as a shorter set.
    for (std::size_t size = 0; size < whole.size(); ++size)
        ExpectRefused({whole.begin(), whole.begin() + size}, "cut at " + std::to_string(size));
}

TEST(PictureSet, LyingHeaderAndLengthsAreRefused) {
    struct Case {
        const char* why;
        std::size_t offset;
        std::string patch;
    };
    // "One too few" leaves a picture byte over, so it is refused as trailing data. A name length
    // of 255 runs past the end of the data.
    const Case cases[] = {
        {"magic", 0, "ODXW"},
        {"version", 4, std::string("\2\0", 2)},
        {"flags", 6, std::string("\1\0", 2)},
        {"count one too many", 8, std::string("\2\0\0\0", 4)},
        {"count of four billion", 8, "\xff\xff\xff\xff"},
        {"name length", 12, std::string("\xff\0", 2)},
        {"picture length one too many", 28, std::string("\4\0\0\0", 4)},
        {"picture length of four billion", 28, "\xff\xff\xff\xff"},
        {"picture length one too few", 28, std::string("\2\0\0\0", 4)},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = OneItem();
        std::copy(c.patch.begin(), c.patch.end(), bytes.begin() + c.offset);
        ExpectRefused(bytes, c.why);
    }
    std::vector<uint8_t> trailing = OneItem();
    trailing.push_back(0);
    ExpectRefused(trailing, "trailing byte");
}

TEST(PictureSet, HugeCountOverLittleDataFailsBeforeAllocating) {
    // Twelve bytes claiming 4 billion items: refused from the header alone.
    std::string message = FormatErrorOf(
        [] { DecodePictureSet(Bytes(std::string("ODXG\1\0\0\0\xff\xff\xff\xff", 12)), kEntry); });
    EXPECT_NE(message.find("item count"), std::string::npos) << message;
}

}  // namespace
}  // namespace ondrel
