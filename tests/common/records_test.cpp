// Records against byte fixtures laid out by hand at the stored offsets.
#include <gtest/gtest.h>

#include <cstring>

#include "ondrel/record_codec.h"
#include "ondrel/record_file.h"

namespace ondrel {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes a short string as one length byte followed by its bytes; the caller keeps it within 255
// bytes and within the field.
void PutStr(Bytes& b, std::size_t off, std::string_view s) {
    b[off] = static_cast<uint8_t>(s.size());
    std::memcpy(b.data() + off + 1, s.data(), s.size());
}
// Writes the low `width` bytes of v, least significant first, so -7 at width 2 becomes the bytes
// F9 FF.
void PutLE(Bytes& b, std::size_t off, int64_t v, int width) {
    for (int i = 0; i < width; ++i) b[off + i] = static_cast<uint8_t>(v >> (8 * i));
}

template <class R>
void ExpectRoundTrip(const Bytes& fixture, const R& expected) {
    R decoded = DecodeRecord<R>(fixture);
    EXPECT_EQ(decoded, expected);
    EXPECT_EQ(EncodeRecord(decoded), fixture);
}

TEST(Records, ObjectAtItsOffsets) {
    // Ten 9236-byte events from offset 1074 end at 93434, where x starts. Each event holds twenty
    // 452-byte actions from its own offset 196, and 196 + 20 * 452 = 9236, so event 9 and action
    // 19 are the last slots.
    Bytes b(94752, 0);
    PutStr(b, 0, "door");
    PutStr(b, 31, "<self>");
    PutStr(b, 372, "standr.dxg");
    PutStr(b, 434, "character");
    // 255 characters is the most one length byte can count, so this hint fills its field to the
    // end.
    std::string longhint(255, 'h');
    PutStr(b, 527, longhint);
    b[1041] = 1;  // active
    b[1044] = 1;  // perspective
    PutLE(b, 1058, 255, 2);
    PutLE(b, 1072, -7, 2);
    PutStr(b, 1074 + 9 * 9236, "onkey");
    PutLE(b, 1074 + 9 * 9236 + 186, 2, 2);
    const std::size_t lastaction = 1074 + 9 * 9236 + 196 + 19 * 452;
    PutStr(b, lastaction, "sleep");
    PutStr(b, lastaction + 186, "a long parameter");
    PutLE(b, lastaction + 448, -32768, 2);
    PutLE(b, 93434, 1000000, 4);
    PutLE(b, 93462, -3, 4);
    b[93466 + 4] = 0xC8;  // numvars[4] = -56
    // Five one-byte numbers from 93466 end at 93471, where the 256-byte text variables begin, so
    // slot 4 sits at 93471 + 4 * 256.
    PutStr(b, 93471 + 4 * 256, "last text variable");

    tobjrec r;
    r.name = "door";
    r.resobject = "<self>";
    r.standright = "standr.dxg";
    r.kind = "character";
    r.hint = longhint;
    r.active = true;
    r.perspective = true;
    r.alpha = 255;
    r.walkspeed = -7;
    r.events.Edit(9).event = "onkey";
    r.events.Edit(9).num1 = 2;
    r.events.Edit(9).actions.Edit(19).command = "sleep";
    r.events.Edit(9).actions.Edit(19).text = "a long parameter";
    r.events.Edit(9).actions.Edit(19).num4 = -32768;
    r.x = 1000000;
    r.invhotspoty = -3;
    r.numvars[4] = -56;
    r.textvars[4] = "last text variable";
    ExpectRoundTrip(b, r);
}

TEST(Records, RoomWithObjectsZonesAndPaths) {
    // Thirty 44-byte objects from 204 reach 1524, the game room flag. Ten 181-byte zones from 1526
    // reach 3336, and ten 78-byte paths end exactly at 4116, so object 29 and zone and path 9 are
    // the last slots.
    Bytes b(4116, 0);
    PutStr(b, 0, "hall");
    PutStr(b, 155, "Rain");
    b[186] = 0xAA;  // padding is carried
    PutLE(b, 188, 10, 4);
    PutLE(b, 192, 320, 4);
    PutLE(b, 196, 75, 4);
    PutLE(b, 200, 100, 4);
    const std::size_t obj29 = 204 + 29 * 44;
    PutStr(b, obj29, "lamp");
    PutLE(b, obj29 + 31, -5, 4);
    PutLE(b, obj29 + 35, 7, 4);
    b[obj29 + 39] = 0x5A;  // reserved byte is carried
    PutLE(b, obj29 + 40, 150, 4);
    b[1524] = 1;
    const std::size_t zone9 = 1526 + 9 * 181;
    PutLE(b, zone9 + 12, 479, 4);
    b[zone9 + 16] = 1;
    PutLE(b, zone9 + 22, 400, 4);
    PutStr(b, zone9 + 88, "shown");
    PutStr(b, zone9 + 150, "path3");
    const std::size_t path9 = 3336 + 9 * 78;
    PutStr(b, path9, "path9");
    PutStr(b, path9 + 31, "<left>");
    PutLE(b, path9 + 74, -1, 4);

    troomrec r;
    r.name = "hall";
    r.weather = "Rain";
    r.pad186[0] = 0xAA;
    r.miny = 10;
    r.maxy = 320;
    r.minsize = 75;
    r.maxsize = 100;
    r.objects[29] = {"lamp", -5, 7, 0x5A, 150};
    r.gameroom = true;
    r.zones[9].bottom = 479;
    r.zones[9].used = true;
    r.zones[9].desty = 400;
    r.zones[9].showncaption = "shown";
    r.zones[9].destpath = "path3";
    r.paths[9] = {"path9", "<left>", 0, 0, 0, -1};
    ExpectRoundTrip(b, r);
}

TEST(Records, CursorMusicInventoryPrefs) {
    // A cursor is a 31-byte name field (a length byte and 30 characters), two 4-byte values, one
    // carried byte at 39 and a 4-byte value at 40.
    Bytes cur(44, 0);
    PutStr(cur, 0, "arrow");
    PutLE(cur, 31, 5, 4);
    PutLE(cur, 35, -2, 4);
    cur[39] = 0x7F;
    PutLE(cur, 40, 100, 4);
    ExpectRoundTrip(cur, tcursorrec{"arrow", 5, -2, 0x7F, 100});

    // A music record is a name, then a 256-byte file field holding up to 255 characters.
    Bytes mus(287, 0);
    std::string file255(255, 'm');
    PutStr(mus, 0, "theme");
    PutStr(mus, 31, file255);
    ExpectRoundTrip(mus, tmusicrec{"theme", file255});

    // Thirty 48-byte shells from 56 end at 1496, where ten 44-byte objects run to 1936.
    Bytes inv(1940, 0);
    PutLE(inv, 8, 16, 4);    // viewx
    PutLE(inv, 52, 470, 4);  // captiony
    const std::size_t shell29 = 56 + 29 * 48;
    PutLE(inv, shell29 + 8, 63, 4);
    inv[shell29 + 16] = 1;
    PutStr(inv, shell29 + 17, "key");
    const std::size_t obj9 = 1496 + 9 * 44;
    PutStr(inv, obj9, "button");
    PutLE(inv, obj9 + 35, 440, 4);
    inv[1937] = 1;
    tinvrec ir;
    ir.viewx = 16;
    ir.captiony = 470;
    ir.shells[29].right = 63;
    ir.shells[29].used = true;
    ir.shells[29].objname = "key";
    ir.objects[9].objname = "button";
    ir.objects[9].y = 440;
    ir.showcaption = true;
    ExpectRoundTrip(inv, ir);

    // Ten 31-byte messages from 217 end at 527, before the 4-byte width at 528.
    Bytes pr(564, 0);
    PutStr(pr, 0, "New game");
    PutStr(pr, 124, "<none>");
    PutStr(pr, 217, "I can not use this");
    PutStr(pr, 217 + 9 * 31, "last");
    PutLE(pr, 528, 640, 4);
    PutLE(pr, 532, 480, 4);
    PutLE(pr, 544, 750, 4);
    pr[553] = 1;
    pr[558] = 1;
    // Stored little-endian, 0x01020304 lands as the bytes 4, 3, 2, 1 that reserved560 holds.
    PutLE(pr, 560, 0x01020304, 4);
    tprefsrec p;
    p.caption = "New game";
    p.menuroom = "<none>";
    p.wrongmsgs[0] = "I can not use this";
    p.wrongmsgs[9] = "last";
    p.width = 640;
    p.height = 480;
    p.musicvolume = 750;
    p.music = true;
    p.quickmove = true;
    p.reserved560 = {4, 3, 2, 1};
    ExpectRoundTrip(pr, p);
}

TEST(Records, StringFieldsAreCutOnCharacterBoundaries) {
    struct Case {
        std::string in;
        std::string stored;
    };
    const std::string thirty(30, 'a');
    const std::string e = "\xC3\xA9";  // two-byte character
    std::string fifteen_e;
    for (int i = 0; i < 15; ++i) fifteen_e += e;
    // Names keep at most 30 bytes and are never cut inside a character. Twenty-nine 'a' plus a
    // two-byte character make 31 bytes; the character would end at byte 31, so it is dropped
    // whole, leaving 29.
    const Case cases[] = {
        {thirty, thirty},
        {thirty + "b", thirty},
        {fifteen_e + e, fifteen_e},  // 32 bytes: the 16th character goes whole
        {std::string(29, 'a') + e, std::string(29, 'a')},  // would split at byte 30
        {"", ""},
    };
    for (const auto& c : cases) {
        tcursorrec r;
        r.name = c.in;
        Bytes b = EncodeRecord(r);
        EXPECT_EQ(b[0], c.stored.size()) << c.in;
        EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 1 + b[0]), c.stored);
        // The rest of the 31-byte field must be zero rather than left over from the longer input.
        for (std::size_t i = 1 + c.stored.size(); i < 31; ++i) EXPECT_EQ(b[i], 0) << i;
    }
}

TEST(Records, FlagsAndOversizedLengthsOnRead) {
    Bytes b(181, 0);
    b[16] = 7;    // used: any non-zero is true
    b[26] = 200;  // cursor length beyond its 30 characters: only the field's own bytes count
    std::memset(b.data() + 27, 'c', 30);
    tzonerec z = DecodeRecord<tzonerec>(b);
    EXPECT_TRUE(z.used);
    EXPECT_EQ(z.cursor, std::string(30, 'c'));
    Bytes again = EncodeRecord(z);
    // On write the flag goes back as 1 and the length as the 30 bytes actually kept.
    EXPECT_EQ(again[16], 1);
    EXPECT_EQ(again[26], 30);
}

TEST(Records, SixteenBitFieldsKeepTheLowBits) {
    teventrec e;
    e.num2 = static_cast<int16_t>(40000);  // an interval of 40000 ms reads back negative
    Bytes b = EncodeRecord(e);
    // num2 sits at bytes 188 and 189 of the event, which hold 40000. Read as int16 they give 40000
    // - 65536 = -25536.
    EXPECT_EQ(b[188] | (b[189] << 8), 40000);
    EXPECT_EQ(DecodeRecord<teventrec>(b).num2, 40000 - 65536);
}

TEST(RecordTables, ReadFillsFromSlotZeroAndEmptiesTheRest) {
    std::vector<tcursorrec> slots(kCursorSlots);
    for (auto& s : slots) s.name = "old";
    slots[5].hotx = 42;
    std::vector<tcursorrec> file(3);
    file[0].name = "a";
    file[1].name = "b";
    file[2].name = "c";
    Bytes bytes = WriteTable(file);
    ASSERT_EQ(bytes.size(), 3u * 44);
    // The three records fill slots 0 to 2. Every later slot becomes empty as SlotIsEmpty sees it,
    // without being reset to a default record.
    ReadTable(bytes, slots, "cursors.dat");
    EXPECT_EQ(slots[2].name, "c");
    EXPECT_TRUE(SlotIsEmpty(slots[3]));
    EXPECT_TRUE(SlotIsEmpty(slots[29]));
    EXPECT_EQ(slots[5].hotx, 42);  // emptied slots keep their other bytes

    // ReadNewTable instead builds a fresh table of kCursorSlots records, default-constructed past
    // the file's own records.
    const std::vector<tcursorrec> fresh =
        ReadNewTable<tcursorrec>(SpanStream(bytes), kCursorSlots, "cursors.dat");
    ASSERT_EQ(fresh.size(), kCursorSlots);
    EXPECT_EQ(fresh[0], file[0]);
    EXPECT_EQ(fresh[2], file[2]);
    EXPECT_EQ(fresh[3], tcursorrec{});
    EXPECT_EQ(fresh[29], tcursorrec{});
}

TEST(RecordTables, WriteSkipsEmptySlotsAndReloadPacksThem) {
    std::vector<tmusicrec> slots(kMusicSlots);
    // Slot 0 ends with an empty name and so counts as empty. Only slots 1 and 7 are written,
    // giving 2 * 287 bytes.
    slots[0].name = "gone";
    slots[0].name.clear();
    slots[1] = {"one", "a.mid"};
    slots[7] = {"two", "b.mp3"};
    Bytes bytes = WriteTable(slots);
    EXPECT_EQ(bytes.size(), 2u * 287);
    std::vector<tmusicrec> back(kMusicSlots);
    ReadTable(bytes, back, "music.dat");
    EXPECT_EQ(back[0], slots[1]);
    EXPECT_EQ(back[1], slots[7]);
}

TEST(RecordTables, BadFilesAreRefusedNamingTheFile) {
    std::vector<tcursorrec> slots(kCursorSlots);
    slots[0].name = "kept";
    struct Case {
        std::size_t size;
        const char* says;
    };
    // 45 bytes is not a multiple of the 44-byte record, and 31 records are more than the cursor
    // table takes.
    const Case cases[] = {{45, "not a whole number"}, {31 * 44, "31 records"}};
    for (const auto& c : cases) {
        Bytes bytes(c.size, 1);
        try {
            ReadTable(bytes, slots, "cursors.dat");
            ADD_FAILURE() << c.size;
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find("cursors.dat"), std::string::npos);
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        EXPECT_EQ(slots[0].name, "kept");  // nothing lost on a refused file
        EXPECT_THROW(ReadNewTable<tcursorrec>(SpanStream(bytes), kCursorSlots, "cursors.dat"),
                     FormatError);
    }
    // ReadSingleRecord needs exactly one record: 563 bytes is one short of prefs, and 1941 is one
    // over the inventory.
    EXPECT_THROW(ReadSingleRecord<tprefsrec>(Bytes(563), "prefs.dat"), FormatError);
    EXPECT_THROW(ReadSingleRecord<tinvrec>(Bytes(1941), "inv.dat"), FormatError);
}

// The player reads record 0 of prefs.dat: records after it, whole or cut, are not read.
TEST(RecordTables, FirstRecordIsReadWhateverFollowsIt) {
    tprefsrec first, second;
    first.caption = "first";
    second.caption = "second";
    const Bytes one = EncodeRecord(first);
    Bytes two = one;
    const Bytes more = EncodeRecord(second);
    two.insert(two.end(), more.begin(), more.end());
    Bytes cut = one;
    cut.push_back(7);
    for (const Bytes* file : std::initializer_list<const Bytes*>{&one, &two, &cut})
        EXPECT_EQ(ReadFirstRecord<tprefsrec>(*file, "prefs.dat"), first) << file->size();

    // Both zero bytes and 563 bytes, one short of the 564-byte record, are refused with the file
    // named.
    for (std::size_t size : {std::size_t{0}, std::size_t{563}}) {
        try {
            ReadFirstRecord<tprefsrec>(Bytes(size, 1), "prefs.dat");
            ADD_FAILURE() << size;
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find("prefs.dat"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("shorter than one"), std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
}  // namespace ondrel
