/*
 * Maps a RecordRef to the project's record of that table and slot, then encodes it or decodes
 * bytes into it. The constness of the project picks the Slot overload, so a read uses at() and a
 * write uses Edit().
 */
#include "commands/record_ref.h"

#include "ondrel/record_codec.h"

namespace ondrel::editor {

namespace {

// A slot to read, or to write (storing the table up to it).
template <class R, std::size_t N>
const R& Slot(const Slots<R, N>& table, int slot) {
    return table.at(slot);
}
template <class R, std::size_t N>
R& Slot(Slots<R, N>& table, int slot) {
    return table.Edit(slot);
}

// Calls `use` with the record that `ref` names.
template <class P, class F>
decltype(auto) WithRecord(P& project, RecordRef ref, F&& use) {
    switch (ref.table) {
        // A const Project picks the reading overload, so StoredRecord never goes through Edit().
        case RecordTable::Objects: return use(Slot(project.objects, ref.slot));
        case RecordTable::Rooms: return use(Slot(project.rooms, ref.slot));
        case RecordTable::Cursors: return use(Slot(project.cursors, ref.slot));
        case RecordTable::Musics: return use(Slot(project.musics, ref.slot));
        // Inventory and preferences are single records; their slot is ignored.
        case RecordTable::Inventory: return use(project.inventory);
        case RecordTable::Prefs: break;
    }
    // Reached for Prefs, and also for any value outside the enum's cases.
    return use(project.prefs);
}

}  // namespace

std::vector<uint8_t> StoredRecord(const Project& project, RecordRef ref) {
    // Returns the record encoded as stored bytes.
    return WithRecord(project, ref, [](const auto& record) { return EncodeRecord(record); });
}

void RestoreRecord(Project& project, RecordRef ref, std::span<const uint8_t> bytes) {
    // Decodes in place into the live record, so the project changes at once.
    WithRecord(project, ref, [&](auto& record) { DecodeRecordInto(bytes, record); });
}

}  // namespace ondrel::editor
