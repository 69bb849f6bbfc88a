// Record files of every kind: the first byte picks the file, the rest is its content. A file the
// tables accept must read back the same after being written again, and a new table must hold
// what reading into a table of empty slots gives. Tables get three slots, so
// that refusing overfull files is reached without allocating whole games.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "ondrel/errors.h"
#include "ondrel/record_file.h"

namespace {

constexpr std::size_t kSlots = 3;

template <class R>
void Table(std::span<const uint8_t> bytes, std::size_t slots) {
    std::vector<R> table(slots), again(slots);
    try {
        ondrel::ReadTable(bytes, table, "fuzz.dat");
    } catch (const ondrel::FormatError&) {
        try {
            ondrel::ReadNewTable<R>(ondrel::SpanStream(bytes), slots, "fuzz.dat");
        } catch (const ondrel::FormatError&) {
            return;
        }
        std::abort();  // a new table must refuse what a table refuses
    }
    if (ondrel::ReadNewTable<R>(ondrel::SpanStream(bytes), slots, "fuzz.dat") != table)
        std::abort();
    // Writing keeps the non-empty slots only, packed in slot order.
    ondrel::ReadTable(ondrel::WriteTable(table), again, "fuzz.dat");
    std::size_t next = 0;
    for (const R& r : table) {
        if (ondrel::SlotIsEmpty(r)) continue;
        if (!(r == again[next++])) std::abort();
    }
}

template <class R>
void Single(std::span<const uint8_t> bytes) {
    try {
        R r = ondrel::ReadSingleRecord<R>(bytes, "fuzz.dat");
        if (!(ondrel::DecodeRecord<R>(ondrel::EncodeRecord(r)) == r)) std::abort();
    } catch (const ondrel::FormatError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::span<const uint8_t> bytes(data + 1, size - 1);
    switch (data[0] % 6) {
        case 0:
            Table<ondrel::tobjrec>(bytes, kSlots);
            break;
        case 1:
            Table<ondrel::troomrec>(bytes, kSlots);
            break;
        case 2:
            Table<ondrel::tcursorrec>(bytes, kSlots);
            break;
        case 3:
            Table<ondrel::tmusicrec>(bytes, kSlots);
            break;
        case 4:
            Single<ondrel::tinvrec>(bytes);
            break;
        case 5:
            Single<ondrel::tprefsrec>(bytes);
            break;
    }
    return 0;
}
