/*
 * Writes and reads a slot archive, a package of named entries: a screenshot, per-room instance
 * counts, the inventory, all instances, the saved rooms and the global values. Writing builds
 * every entry into a fresh PackageEdit and commits once. Reading goes through SlotReader entry by
 * entry. It checks sizes, and that the rooms match this game's by count and name. The per-room
 * counts must add up to the stored instances, and the continue-room must exist. The first mismatch
 * throws FormatError.
 */
#include "flow/saves/slot_archive.h"

#include <algorithm>

#include "ondrel/errors.h"
#include "ondrel/package.h"
#include "ondrel/record_codec.h"
#include "script/interpreter/script_numbers.h"

namespace ondrel::engine {

namespace {

constexpr std::size_t kInstanceSize = kRecordSize<tobjrec>;
constexpr std::size_t kInventorySize = kRecordSize<tinvrec>;
// A count of 100000 thus reserves only 256 instances up front.
constexpr std::size_t kInstancesReservedAtMost = 256;

// One picture, or none before the first thumbnail was taken.
PictureSet Screenshot(const Image& thumbnail) {
    PictureSet set;
    // A zero or negative size gives an empty set; the screenshot entry is still written, holding
    // no picture.
    if (thumbnail.width <= 0 || thumbnail.height <= 0) return set;
    PictureItem item;
    item.name = "screenshot";
    item.png = EncodePng(thumbnail);
    set.items.push_back(std::move(item));
    return set;
}

void Append(std::vector<uint8_t>& out, const std::vector<uint8_t>& bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

void WriteEntries(PackageEdit& slot, const EngineState& s, const tadditionalrec& additional) {
    slot.SavePictures(Screenshot(s.thumbnail), "screenshot.dxg");
    // The instances are encoded one at a time as the entry is written, never held whole.
    std::vector<const tobjrec*> instances;
    std::vector<uint8_t> rooms;
    Lines counts;
    for (const troom& room : s.rooms) {
        // Example: rooms with 3, 0 and 5 instances give the lines "3", "0" and "5", and
        // roomobjs.dat holds their 8 records in that order.
        counts.push_back(std::to_string(room.objects.size()));
        for (const tobjrec& inst : room.objects) instances.push_back(&inst);
        Append(rooms, EncodeSavedRoom(room));
    }
    slot.SaveStrings(counts, "objcounts.txt");
    slot.SaveBytes(EncodeRecord(s.inv), "savedinv.dat");
    const std::size_t total = instances.size();
    slot.SaveRecords(
        total, kInstanceSize,
        [instances = std::move(instances)](std::size_t i, std::span<uint8_t> out) {
            EncodeRecord(*instances[i], out);
        },
        "roomobjs.dat");
    slot.SaveBytes(std::move(rooms), "savedrooms.dat");
    slot.SaveBytes(EncodeAdditional(additional), "additional.dat");
}

class SlotReader {
  public:
    // file_ keeps the path as text for the error messages.
    explicit SlotReader(const std::filesystem::path& file) : file_(file.string()), slot_(file) {}

    // The entry, which must be `size` bytes or a whole number of `size`-byte records.
    std::vector<uint8_t> Records(const std::string& entry, std::size_t size, bool single) {
        std::vector<uint8_t> bytes = slot_.ReadEntry(entry);
        CheckSize(entry, bytes.size(), size, single);
        return bytes;
    }

    // The same for records decoded as they inflate.
    EntryStream StreamRecords(const std::string& entry, std::size_t size) {
        EntryStream in = slot_.StreamEntry(entry);
        CheckSize(entry, in.size(), size, false);
        return in;
    }

    void AllowEntryBytes(std::uint64_t bytes) {
        // Never lowers the limit below kMaxEntryBytes, so a small game keeps the default
        // allowance.
        slot_.set_max_entry_bytes(std::max<std::uint64_t>(kMaxEntryBytes, bytes));
    }

    Lines Text(const std::string& entry) {
        const std::vector<uint8_t> bytes = slot_.ReadEntry(entry);
        return SplitLines(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    void CheckSize(const std::string& entry, std::uint64_t bytes, std::size_t size, bool single) {
        // Example: single with size 72 accepts only 72 bytes. Otherwise, with size 2796, 5592
        // bytes pass and 5000 fail with "5000 bytes is not a whole number of 2796-byte records".
        if (single ? bytes != size : bytes % size != 0)
            Fail(entry, std::to_string(bytes) + " bytes is not " +
                            (single ? "" : "a whole number of ") + std::to_string(size) +
                            "-byte record" + (single ? "" : "s"));
    }

    [[noreturn]] void Fail(const std::string& entry, const std::string& problem) const {
        throw FormatError(file_ + ": " + entry + ": " + problem);
    }

  private:
    std::string file_;
    Package slot_;
};

}  // namespace

// The slot is built whole beside the old one and renamed over it; a failure names the slot.
void WriteSlotArchive(const std::filesystem::path& file, const EngineState& s,
                      const tadditionalrec& additional) {
    Package slot(file);
    // kEmpty starts the edit with no entries, so nothing of an earlier slot is carried into the
    // new one.
    PackageEdit edit(slot, PackageEdit::Start::kEmpty);
    WriteEntries(edit, s, additional);
    edit.Commit();
}

SavedGame ReadSlotArchive(const std::filesystem::path& file, const EngineState& s) {
    SlotReader slot(file);
    SavedGame game;
    game.inv = DecodeRecord<tinvrec>(slot.Records("savedinv.dat", kInventorySize, true));

    const std::vector<uint8_t> rooms = slot.Records("savedrooms.dat", kSavedRoomSize, false);
    // Rooms are matched by position, so a slot from a game whose room list differs is refused
    // before any room is decoded into place.
    if (rooms.size() / kSavedRoomSize != s.rooms.size())
        slot.Fail("savedrooms.dat", "holds " + std::to_string(rooms.size() / kSavedRoomSize) +
                                        " rooms, this game has " + std::to_string(s.rooms.size()));
    game.rooms.resize(s.rooms.size());
    for (std::size_t i = 0; i < game.rooms.size(); ++i) {
        DecodeSavedRoom(std::span(rooms).subspan(i * kSavedRoomSize, kSavedRoomSize),
                        game.rooms[i]);
        if (game.rooms[i].name != s.rooms[i].name)
            slot.Fail("savedrooms.dat", "room " + std::to_string(i) + " is \"" +
                                            game.rooms[i].name + "\", this game has \"" +
                                            s.rooms[i].name + "\"");
    }

    const Lines counts = slot.Text("objcounts.txt");
    if (counts.size() != s.rooms.size())
        slot.Fail("objcounts.txt", std::to_string(counts.size()) + " lines for " +
                                       std::to_string(s.rooms.size()) + " rooms");
    std::vector<std::size_t> perroom;
    std::size_t total = 0;
    // Each line must parse as a non-negative decimal: "12" gives 12, while "-1" or "x" fails.
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const std::optional<int32_t> count = ParseDecimal(counts[i]);
        if (!count || *count < 0)
            slot.Fail("objcounts.txt", "line " + std::to_string(i + 1) + " \"" + counts[i] +
                                           "\" is not a count of the instances stored");
        perroom.push_back(static_cast<std::size_t>(*count));
        total += perroom.back();
    }
    // Scripts can add instances without end, so the instances are allowed exactly the room the
    // counts ask for, however much that is.
    slot.AllowEntryBytes(total * kInstanceSize);
    EntryStream instances = slot.StreamRecords("roomobjs.dat", kInstanceSize);
    const std::uint64_t stored = instances.size() / kInstanceSize;
    std::uint64_t next = 0;
    for (std::size_t i = 0; i < perroom.size(); ++i) {
        if (perroom[i] > stored - next)
            slot.Fail("objcounts.txt", "line " + std::to_string(i + 1) + " \"" + counts[i] +
                                           "\" is not a count of the instances stored");
        std::vector<tobjrec>& objects = game.rooms[i].objects;
        // The counts and the declared size are the slot's word only: memory beyond this grows as
        // the instances actually arrive.
        objects.reserve(std::min<std::size_t>(perroom[i], kInstancesReservedAtMost));
        for (std::size_t k = 0; k < perroom[i]; ++k)  // each built where it is decoded
            DecodeRecordInto(instances.Next(kInstanceSize), objects.emplace_back());
        next += perroom[i];
    }
    // Counts that add up to fewer than the stored records also fail, so no trailing record is
    // ignored.
    if (next != stored)
        slot.Fail("roomobjs.dat", "holds " + std::to_string(stored) + " instances, " +
                                      std::to_string(next) + " are counted");
    instances.Finish();

    game.additional = DecodeAdditional(slot.Records("additional.dat", kAdditionalSize, true));
    // Fails when FindRoom finds no room by that name. A slot saved before any game room was
    // entered holds no room name.
    if (FindRoom(s, game.additional.roomname) < 0)
        slot.Fail("additional.dat", "no room \"" + game.additional.roomname +
                                        "\" to continue in (saved with no game in progress?)");
    return game;
}

}  // namespace ondrel::engine
