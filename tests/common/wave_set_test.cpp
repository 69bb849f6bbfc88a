/*
 * Checks the wave set format: encoding and decoding round-trip, the stored bytes of a one-item
 * set, and DecodeWaveSet refusing every truncated or inconsistent input with a FormatError whose
 * message starts with the entry name. The refusal cases patch bytes of OneItem in place.
 */
#include "ondrel/wave_set.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace ondrel {
namespace {

using test::Bytes;
using test::FormatErrorOf;

// Passed as the entry name so refusals can be checked for the "entry: " prefix.
const std::string kEntry = "objects\\door\\waves.dxw";

// One item named "ab" holding the bytes "RIFF".
std::vector<uint8_t> OneItem() {
    return Bytes(std::string("ODXW\1\0\0\0\1\0\0\0", 12) + std::string("\2\0ab\4\0\0\0RIFF", 12));
}

void ExpectRefused(const std::vector<uint8_t>& bytes, const std::string& why) {
    // If no FormatError is thrown, FormatErrorOf records a failure and returns empty text, which
    // also fails the prefix check.
    std::string message = FormatErrorOf([&] { DecodeWaveSet(bytes, kEntry); });
    EXPECT_TRUE(message.starts_with(kEntry + ": ")) << why << ": " << message;
}

TEST(WaveSet, StoredFormIsLittleEndianItemByItem) {
    WaveSet set;
    set.items.push_back({"ab", Bytes("RIFF")});
    EXPECT_EQ(EncodeWaveSet(set), OneItem());
    EXPECT_EQ(DecodeWaveSet(OneItem(), kEntry), set);
}

TEST(WaveSet, RoundTripsOrderAndNames) {
    WaveSet set;
    EXPECT_EQ(DecodeWaveSet(EncodeWaveSet(set), kEntry), set);
    // Covers a large sound, an item with empty name and data, and a non-ASCII name, all kept in
    // order.
    set.items.push_back({"click.wav", std::vector<uint8_t>(70000, 1)});
    set.items.push_back({"", {}});
    set.items.push_back({"knock ä.wav", Bytes("RIFF....WAVE")});
    EXPECT_EQ(DecodeWaveSet(EncodeWaveSet(set), kEntry), set);
}

TEST(WaveSet, EveryTruncationIsRefused) {
    WaveSet set;
    set.items.push_back({"a", Bytes("one")});
    set.items.push_back({"bc", Bytes("two!")});
    const std::vector<uint8_t> whole = EncodeWaveSet(set);
    // Every proper prefix, from zero bytes to one short of the whole, must be refused.
    for (std::size_t size = 0; size < whole.size(); ++size)
        ExpectRefused({whole.begin(), whole.begin() + size}, "cut at " + std::to_string(size));
}

TEST(WaveSet, LyingHeaderAndLengthsAreRefused) {
    struct Case {
        const char* why;
        std::size_t offset;
        std::string patch;
    };
    // Offsets follow the layout these cases name: magic at 0, version at 4, flags at 6, item count
    // at 8, the item's name length at 12 and its sound length at 16.
    const Case cases[] = {
        {"magic", 0, "ODXG"},
        {"version", 4, std::string("\0\0", 2)},
        {"flags", 6, std::string("\0\x80", 2)},
        {"count one too many", 8, std::string("\2\0\0\0", 4)},
        {"count of four billion", 8, "\xff\xff\xff\xff"},
        {"name length", 12, std::string("\x09\0", 2)},
        {"sound length one too many", 16, std::string("\5\0\0\0", 4)},
        {"sound length of four billion", 16, "\xff\xff\xff\xff"},
        {"sound length one too few", 16, std::string("\3\0\0\0", 4)},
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

// The header claims 0xFFFFFFFF items with no item bytes; the test checks only that the message
// names the item count.
TEST(WaveSet, HugeCountOverLittleDataFailsBeforeAllocating) {
    std::string message = FormatErrorOf(
        [] { DecodeWaveSet(Bytes(std::string("ODXW\1\0\0\0\xff\xff\xff\xff", 12)), kEntry); });
    EXPECT_NE(message.find("item count"), std::string::npos) << message;
}

}  // namespace
}  // namespace ondrel
