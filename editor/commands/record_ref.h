#pragma once

// Which record of the project a change is about: a slot of one of the four tables, or the one
// inventory or preferences record. Commands keep records in their stored form (the bytes of the
// record file), so one command class serves every record type.

#include <cstdint>
#include <span>
#include <vector>

#include "project/project.h"

namespace ondrel::editor {

enum class RecordTable { Objects, Rooms, Cursors, Musics, Inventory, Prefs };

struct RecordRef {
    RecordTable table = RecordTable::Objects;
    int slot = 0;  // 0 for the inventory and preferences records
    bool operator==(const RecordRef&) const = default;
};

inline RecordRef ObjectRef(int slot) { return {RecordTable::Objects, slot}; }
inline RecordRef RoomRef(int slot) { return {RecordTable::Rooms, slot}; }
inline RecordRef CursorRef(int slot) { return {RecordTable::Cursors, slot}; }
inline RecordRef MusicRef(int slot) { return {RecordTable::Musics, slot}; }
inline RecordRef InventoryRef() { return {RecordTable::Inventory, 0}; }
inline RecordRef PrefsRef() { return {RecordTable::Prefs, 0}; }

// The record's stored bytes, and the record set from such bytes.
std::vector<uint8_t> StoredRecord(const Project& project, RecordRef ref);
void RestoreRecord(Project& project, RecordRef ref, std::span<const uint8_t> bytes);

// The record type that a table holds, for callers that hand in a record.
template <class R>
constexpr bool HoldsRecord(RecordTable table) {
    switch (table) {
        case RecordTable::Objects: return std::is_same_v<R, tobjrec>;
        case RecordTable::Rooms: return std::is_same_v<R, troomrec>;
        case RecordTable::Cursors: return std::is_same_v<R, tcursorrec>;
        case RecordTable::Musics: return std::is_same_v<R, tmusicrec>;
        case RecordTable::Inventory: return std::is_same_v<R, tinvrec>;
        case RecordTable::Prefs: return std::is_same_v<R, tprefsrec>;
    }
    return false;
}

}  // namespace ondrel::editor
