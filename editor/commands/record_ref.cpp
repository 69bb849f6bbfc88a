#include "commands/record_ref.h"

#include "ondrel/record_codec.h"

namespace ondrel::editor {

namespace {

// Calls `use` with the record that `ref` names.
template <class P, class F>
decltype(auto) WithRecord(P& project, RecordRef ref, F&& use) {
    switch (ref.table) {
        case RecordTable::Objects: return use(project.objects.at(ref.slot));
        case RecordTable::Rooms: return use(project.rooms.at(ref.slot));
        case RecordTable::Cursors: return use(project.cursors.at(ref.slot));
        case RecordTable::Musics: return use(project.musics.at(ref.slot));
        case RecordTable::Inventory: return use(project.inventory);
        case RecordTable::Prefs: break;
    }
    return use(project.prefs);
}

}  // namespace

std::vector<uint8_t> StoredRecord(const Project& project, RecordRef ref) {
    return WithRecord(project, ref, [](const auto& record) { return EncodeRecord(record); });
}

void RestoreRecord(Project& project, RecordRef ref, std::span<const uint8_t> bytes) {
    WithRecord(project, ref, [&](auto& record) { DecodeRecordInto(bytes, record); });
}

}  // namespace ondrel::editor
