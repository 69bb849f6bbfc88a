// Objects in memory hold the events and actions they use, and still write back every byte.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "ondrel/file_stream.h"
#include "ondrel/package.h"
#include "ondrel/record_codec.h"
#include "ondrel/record_file.h"
#include "ondrel/record_footprint.h"

namespace ondrel {
namespace {

using Bytes = std::vector<uint8_t>;

// Byte offsets within an object record. Events start at 1074 and each takes 9236 bytes; within an
// event, actions start at 196 and each takes 452 bytes. Event 2's action 3 starts at 1074 + 18472
// + 196 + 1356 = 21098.
constexpr std::size_t kEventsAt = 1074, kEventSize = 9236, kActionsAt = 196, kActionSize = 452;

// A length-prefixed string: one length byte, then the characters. The strings written here stay
// under 256 bytes and fit inside the record.
void PutStr(Bytes& b, std::size_t off, std::string_view s) {
    b[off] = static_cast<uint8_t>(s.size());
    std::memcpy(b.data() + off + 1, s.data(), s.size());
}
std::size_t Event(std::size_t e) {
    return kEventsAt + e * kEventSize;
}
std::size_t Action(std::size_t e, std::size_t a) {
    return Event(e) + kActionsAt + a * kActionSize;
}

// An object as the player saves its instances: the owner's name in parameter 5 of all 200
// actions, used or not.
Bytes OwnedObject() {
    // The record starts out all zero, so every slot left unset reads as empty.
    Bytes b(kRecordSize<tobjrec>, 0);
    PutStr(b, 0, "door");
    PutStr(b, Event(0), "onclick");
    PutStr(b, Action(0, 0), "showtext");
    // Offset 186 within an action is its text, as the test of unused slots reads back.
    PutStr(b, Action(0, 0) + 186, "It is shut.");
    // 10 events of 20 actions each makes 200 actions, each given str5 at offset 155 within the
    // action.
    for (std::size_t e = 0; e < 10; ++e)
        for (std::size_t a = 0; a < 20; ++a) PutStr(b, Action(e, a) + 155, "door");
    return b;
}

// Events and actions far from slot 0, and a last slot that differs from the ones before it.
Bytes SparseObject() {
    Bytes b(kRecordSize<tobjrec>, 0);
    PutStr(b, 0, "chest");
    PutStr(b, Event(7), "onusewith");
    // Offset 31 within an event is its str1.
    PutStr(b, Event(7) + 31, "key");
    PutStr(b, Action(7, 19), "playsnd");
    PutStr(b, Event(9), "ontimer");
    return b;
}

TEST(CompactObject, StoresWhatItUsesAndWritesBackEveryByte) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::size_t events;  // stored event slots
    };
    // events.stored() counts the event slots kept in memory: 1 for owned, 9 for sparse.
    const Case cases[] = {{"owned", OwnedObject(), 1}, {"sparse", SparseObject(), 9}};
    for (const Case& c : cases) {
        const tobjrec r = DecodeRecord<tobjrec>(c.bytes);
        EXPECT_EQ(r.events.stored(), c.events) << c.name;
        // Encoding has to reproduce the file byte for byte, and decoding that again has to give an
        // equal record.
        EXPECT_EQ(EncodeRecord(r), c.bytes) << c.name;
        EXPECT_EQ(DecodeRecord<tobjrec>(EncodeRecord(r)), r) << c.name;
    }
}

TEST(CompactObject, UnusedSlotsReadAsTheFileHasThem) {
    const tobjrec owned = DecodeRecord<tobjrec>(OwnedObject());
    EXPECT_EQ(owned.events[0].actions[0].text, "It is shut.");
    EXPECT_EQ(owned.events[0].actions[0].str5, "door");
    // Only action 0 is kept in memory, yet the owner's name in slots that are not kept still reads
    // back, as event 6's action 13 shows.
    EXPECT_EQ(owned.events[0].actions.stored(), 1u);
    EXPECT_EQ(owned.events[6].actions[13].str5, "door");
    EXPECT_TRUE(owned.events[6].actions[13].command.empty());

    const tobjrec sparse = DecodeRecord<tobjrec>(SparseObject());
    EXPECT_EQ(sparse.events[7].str1, "key");
    EXPECT_EQ(sparse.events[7].actions[19].command, "playsnd");
    EXPECT_TRUE(sparse.events[7].actions[18].command.empty());
    EXPECT_TRUE(sparse.events[3].event.empty());
    EXPECT_EQ(sparse.events[9].event, "ontimer");
}

TEST(CompactObject, EqualityTreatsUnusedSlotsAsEmpty) {
    tobjrec a, b;
    a.name = b.name = "lamp";
    // Editing a slot to a default action is not enough to make two records differ; setting num3
    // is.
    a.events.Edit(4).actions.Edit(2) = tactionrec{};
    EXPECT_EQ(a, b);
    a.events.Edit(4).actions.Edit(2).num3 = 1;
    EXPECT_NE(a, b);
}

TEST(CompactObject, FootprintFollowsContent) {
    const tobjrec owned = DecodeRecord<tobjrec>(OwnedObject());
    const std::size_t small = RecordFootprint(owned);
    EXPECT_GE(small, sizeof(tobjrec));
    // The compact owned object takes less than a twentieth of its size on file.
    EXPECT_LT(small * 20, kRecordSize<tobjrec>);
    tobjrec longer = owned;
    longer.hint = std::string(200, 'h');
    // A 200-character hint adds at least its 200 bytes.
    EXPECT_GE(RecordFootprint(longer), small + 200);
    tobjrec busier = owned;
    for (std::size_t a = 0; a < 20; ++a) busier.events.Edit(5).actions.Edit(a).command = "wait";
    // Twenty used actions add at least twenty action structs.
    EXPECT_GE(RecordFootprint(busier), small + 20 * sizeof(tactionrec));
}

TEST(CompactObject, TableReadFromAFileAsFromItsBytes) {
    const std::filesystem::path path = std::filesystem::path(GetTempFolder()) / "objects.dat";
    Bytes file = OwnedObject();
    const Bytes sparse = SparseObject();
    file.insert(file.end(), sparse.begin(), sparse.end());
    WriteFileBytes(path.string(), file);

    // The two records fill slots 0 and 1, and the other kObjectSlots slots stay default.
    std::vector<tobjrec> fromfile(kObjectSlots), frombytes(kObjectSlots);
    ReadTable(FileStream(path.string()), fromfile, "objects.dat");
    ReadTable(std::span<const uint8_t>(file), frombytes, "objects.dat");
    // Reading through FileStream and from a span of the same bytes has to give equal tables.
    EXPECT_EQ(fromfile, frombytes);
    EXPECT_EQ(fromfile[1].name, "chest");
    // Writing the table gives the file back exactly.
    EXPECT_EQ(WriteTable(fromfile), file);

    const std::string missing = (path.parent_path() / "none.dat").string();
    // Opening a missing file throws at construction, and the IoError's message names the path.
    try {
        FileStream in(missing);
        ADD_FAILURE() << "opened " << missing;
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace ondrel
