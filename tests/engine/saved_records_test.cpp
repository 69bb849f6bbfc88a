// The saved-game records laid out byte by byte: a room without its instances and the global
// values.

#include <gtest/gtest.h>

#include "flow/saves/saved_records.h"

namespace ondrel::engine {
namespace {

// Reads four bytes as a little-endian unsigned value. The top byte is widened to uint32_t before
// its shift of 24, so a byte of 0x80 or more does not overflow a signed int.
uint32_t Le32(const std::vector<uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Gives most fields a value of its own, so that a field written at the wrong offset shows up. Zone
// 9's right edge, 0x01020304, has four different bytes, and path 9 ends with -1 to check sign
// handling.
troom SampleRoom() {
    troom room;
    room.name = "hall";
    room.caption = "Big hall";
    room.background = "bg.dxg";
    room.walkmask = "mask.dxg";
    room.music = "theme";
    room.weather = "Rain";
    room.miny = 10;
    room.maxy = 300;
    room.minsize = -2;
    room.maxsize = 100;
    room.gameroom = true;
    room.showcursor = false;
    room.zones[0] = {5, 6, 7, 8, true, false, 9, 10, "hand", "Door", "Tür", "cellar", "stairs"};
    room.zones[9].right = 0x01020304;
    room.paths[0] = {"gate", "<up>", 1, 2, 3, 4};
    room.paths[9] = {"p", "", 0, 0, 0, -1};
    return room;
}

TEST(SavedRecords, RoomFieldsLieAtTheirOffsets) {
    const std::vector<uint8_t> b = EncodeSavedRoom(SampleRoom());
    // 206 bytes of room fields, then ten zones of 181 bytes, reach 2016. Ten paths of 78 bytes
    // then end the record at 2016 + 780 = 2796.
    ASSERT_EQ(b.size(), 2796u);
    // Each string takes 31 bytes: a length byte, then up to 30 bytes of text. That puts the length
    // bytes at 0, 31, 62, 93, 124 and 155: "Big hall" is 8, "bg.dxg" is 6 and "mask.dxg" is 8.
    EXPECT_EQ(std::string(b.begin(), b.begin() + 5), "\x04hall");
    EXPECT_EQ(b[31], 8);
    EXPECT_EQ(b[62], 6);
    EXPECT_EQ(b[93], 8);
    EXPECT_EQ(std::string(b.begin() + 124, b.begin() + 130), "\x05theme");
    EXPECT_EQ(std::string(b.begin() + 155, b.begin() + 160), "\x04Rain");
    // The two bytes before miny are a gap that encoding fills with zeros.
    EXPECT_EQ(b[186], 0);
    EXPECT_EQ(b[187], 0);
    EXPECT_EQ(Le32(b, 188), 10u);
    EXPECT_EQ(Le32(b, 192), 300u);
    // minsize -2 is stored as its 32-bit two's complement.
    EXPECT_EQ(Le32(b, 196), 0xFFFFFFFEu);
    EXPECT_EQ(Le32(b, 200), 100u);
    // Each flag takes a single byte: 1 for true, 0 for false.
    EXPECT_EQ(b[204], 1);
    EXPECT_EQ(b[205], 0);
    // Zone 0 at 206: left, then used at +16, its shown caption at +88.
    EXPECT_EQ(Le32(b, 206), 5u);
    EXPECT_EQ(b[206 + 16], 1);
    // Zone layout: four 4-byte edges (0..15), two flag bytes (16, 17), two 4-byte values (18..25),
    // then five 31-byte strings at 26, 57, 88, 119 and 150. 150 + 31 = 181. "Tür" is four bytes in
    // UTF-8, so its length byte is 4.
    EXPECT_EQ(std::string(b.begin() + 206 + 88, b.begin() + 206 + 93), "\x04T\xC3\xBCr");
    // The right edge is the third 4-byte edge value, at +8 in zone 9.
    EXPECT_EQ(Le32(b, 206 + 9 * 181 + 8), 0x01020304u);
    // Paths from 2016, 78 bytes each.
    EXPECT_EQ(std::string(b.begin() + 2016, b.begin() + 2021), "\x04gate");
    // Path layout: two 31-byte strings (0..61), then four 4-byte values at 62, 66, 70 and 74. The
    // last one is the path's fourth number.
    EXPECT_EQ(Le32(b, 2016 + 74), 4u);
    EXPECT_EQ(std::string(b.begin() + 2016 + 9 * 78, b.begin() + 2016 + 9 * 78 + 2), "\x01p");
    EXPECT_EQ(Le32(b, 2016 + 9 * 78 + 74), 0xFFFFFFFFu);
}

TEST(SavedRecords, RoomDecodesIntoItsFieldsIgnoringTheGapAndLeavingTheInstances) {
    std::vector<uint8_t> b = EncodeSavedRoom(SampleRoom());
    // Nonzero bytes in the gap show that decoding does not read them.
    b[186] = 0xAB;
    b[187] = 0xCD;
    troom room;
    // DecodeSavedRoom writes into an existing room. Pre-filled instances therefore show that it
    // leaves objects as they were.
    room.objects.resize(3);
    room.objects[2].name = "kept";
    DecodeSavedRoom(b, room);
    const troom sample = SampleRoom();
    EXPECT_EQ(room.name, sample.name);
    EXPECT_EQ(room.caption, sample.caption);
    EXPECT_EQ(room.weather, sample.weather);
    EXPECT_EQ(room.minsize, -2);
    EXPECT_TRUE(room.gameroom);
    EXPECT_EQ(room.zones, sample.zones);
    EXPECT_EQ(room.paths, sample.paths);
    ASSERT_EQ(room.objects.size(), 3u);
    EXPECT_EQ(room.objects[2].name, "kept");
}

TEST(SavedRecords, AdditionalKeepsSixteenBitsOfEachValue) {
    tadditionalrec rec{"hall", "lamp", static_cast<int16_t>(70000), -2, 3, 4, 2};
    const std::vector<uint8_t> b = EncodeAdditional(rec);
    // 72 = two 31-byte strings (62) plus five 16-bit values (10). The values are little-endian, so
    // -2 becomes FE FF.
    ASSERT_EQ(b.size(), 72u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 5), "\x04hall");
    EXPECT_EQ(std::string(b.begin() + 31, b.begin() + 36), "\x04lamp");
    const std::vector<uint8_t> values(b.begin() + 62, b.end());
    // 70000 is 0x11170: its low 16 bits 0x1170 read back as 4464.
    EXPECT_EQ(values, (std::vector<uint8_t>{0x70, 0x11, 0xFE, 0xFF, 3, 0, 4, 0, 2, 0}));
    const tadditionalrec back = DecodeAdditional(b);
    EXPECT_EQ(back.hp, 4464);
    EXPECT_EQ(back.defense, -2);
    EXPECT_EQ(back, (tadditionalrec{"hall", "lamp", 4464, -2, 3, 4, 2}));
}

// A 40-byte name is stored with length 30 and only its first 30 bytes. savedsubj is the second
// string, so its length byte sits at 31.
TEST(SavedRecords, LongNamesAreCutToThirtyBytes) {
    tadditionalrec rec;
    rec.savedsubj = std::string(40, 'x');
    const std::vector<uint8_t> b = EncodeAdditional(rec);
    EXPECT_EQ(b[31], 30);
    EXPECT_EQ(DecodeAdditional(b).savedsubj, std::string(30, 'x'));
}

}  // namespace
}  // namespace ondrel::engine
