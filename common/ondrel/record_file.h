#pragma once

// Record files: fixed-size records one after another, no header. Tables have fixed slot counts;
// a slot is empty while its name is empty.

#include <concepts>
#include <cstdint>
#include <ranges>
#include <span>
#include <string>
#include <vector>

#include "ondrel/entry_stream.h"
#include "ondrel/errors.h"
#include "ondrel/record_codec.h"
#include "ondrel/slots.h"

namespace ondrel {

inline constexpr std::size_t kObjectSlots = 1000;
inline constexpr std::size_t kRoomSlots = 200;
inline constexpr std::size_t kCursorSlots = 30;
inline constexpr std::size_t kMusicSlots = 30;

template <class R>
bool SlotIsEmpty(const R& r) {
    return r.name.empty();
}

// Entry bytes read front to back: a SpanStream or an EntryStream.
template <class S>
concept ByteStream = requires(S& s, std::size_t n) {
    { s.size() } -> std::convertible_to<std::uint64_t>;
    { s.Next(n) } -> std::convertible_to<std::span<const uint8_t>>;
    s.Finish();
};

// The number of records in a file of `bytes` bytes for a table of `slots` slots; FormatError
// naming `file` when that is not a whole number or more than the slots.
template <class R>
std::size_t TableRecordCount(std::uint64_t bytes, std::size_t slots, const std::string& file) {
    constexpr std::size_t size = kRecordSize<R>;
    if (bytes % size != 0)
        throw FormatError(file + ": " + std::to_string(bytes) + " bytes is not a whole number of " +
                          std::to_string(size) + "-byte records");
    if (bytes / size > slots)
        throw FormatError(file + ": holds " + std::to_string(bytes / size) +
                          " records, the table has " + std::to_string(slots) + " slots");
    return static_cast<std::size_t>(bytes / size);
}

// Marks every slot empty, then reads the file's records into slots 0, 1, 2, ... The other fields
// of emptied slots keep their values, as the stored format allows. `file` names the file in errors.
// Sizes are checked before any slot changes; a stream that fails part-way (a corrupt entry)
// leaves the slots read until then.
template <class R, ByteStream S>
void ReadTable(S&& in, std::vector<R>& slots, const std::string& file) {
    const std::size_t count = TableRecordCount<R>(in.size(), slots.size(), file);
    for (auto& slot : slots) slot.name.clear();
    for (std::size_t i = 0; i < count; ++i) DecodeRecordInto(in.Next(kRecordSize<R>), slots[i]);
    in.Finish();
}

// The file's records in slot order, no more: for readers that never index past them. The file
// may hold no more than `slots` records.
template <class R, ByteStream S>
std::vector<R> ReadStoredRecords(S&& in, std::size_t slots, const std::string& file) {
    const std::size_t count = TableRecordCount<R>(in.size(), slots, file);
    std::vector<R> table;
    table.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        DecodeRecordInto(in.Next(kRecordSize<R>), table.emplace_back());
    in.Finish();
    return table;
}

// A table of `slots` slots holding the file's records, the rest empty.
template <class R, ByteStream S>
std::vector<R> ReadNewTable(S&& in, std::size_t slots, const std::string& file) {
    std::vector<R> table = ReadStoredRecords<R>(in, slots, file);
    table.resize(slots);
    return table;
}

template <class R>
void ReadTable(std::span<const uint8_t> bytes, std::vector<R>& slots, const std::string& file) {
    ReadTable(SpanStream(bytes), slots, file);
}

// The file's records into slots 0, 1, 2, ..., storing those and no more; every other slot reads
// as a blank record. Sizes are checked before any slot changes; a stream that fails part-way
// leaves the slots read until then.
template <class R, std::size_t N, ByteStream S>
void ReadTable(S&& in, Slots<R, N>& slots, const std::string& file) {
    const std::size_t count = TableRecordCount<R>(in.size(), N, file);
    slots = Slots<R, N>();
    // The file's slots stored at once, not grown one by one.
    if (count > 0) slots.Edit(count - 1);
    for (std::size_t i = 0; i < count; ++i)
        DecodeRecordInto(in.Next(kRecordSize<R>), slots.Edit(i));
    in.Finish();
}

template <class R, std::size_t N>
void ReadTable(std::span<const uint8_t> bytes, Slots<R, N>& slots, const std::string& file) {
    ReadTable(SpanStream(bytes), slots, file);
}

// The non-empty slots in slot order, from a vector of slots or a Slots table.
template <class Table>
std::vector<uint8_t> WriteTable(const Table& slots) {
    using R = std::ranges::range_value_t<Table>;
    std::vector<uint8_t> out;
    for (const R& slot : slots) {
        if (SlotIsEmpty(slot)) continue;
        std::size_t at = out.size();
        out.resize(at + kRecordSize<R>);
        EncodeRecord(slot, std::span<uint8_t>(out).subspan(at));
    }
    return out;
}

// Files that hold exactly one record (prefs.dat, inv.dat).
template <class R>
R ReadSingleRecord(std::span<const uint8_t> bytes, const std::string& file) {
    if (bytes.size() != kRecordSize<R>)
        throw FormatError(file + ": " + std::to_string(bytes.size()) + " bytes, expected " +
                          std::to_string(kRecordSize<R>));
    return DecodeRecord<R>(bytes);
}

// Record 0 of a file of records (the player's prefs.dat and inv.dat): whatever follows the first
// record is not read; a file shorter than one record is refused, naming `file`.
template <class R>
R ReadFirstRecord(std::span<const uint8_t> bytes, const std::string& file) {
    if (bytes.size() < kRecordSize<R>)
        throw FormatError(file + ": " + std::to_string(bytes.size()) + " bytes, shorter than one " +
                          std::to_string(kRecordSize<R>) + "-byte record");
    return DecodeRecord<R>(bytes.first(kRecordSize<R>));
}

// Whole-file access; errors name the path. Writing goes through WriteFileAtomically.
std::vector<uint8_t> ReadFileBytes(const std::string& path);
// The same into `bytes`, replacing what it held but keeping its capacity for the next file.
void ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes);
void WriteFileBytes(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace ondrel
