/*
 * Turns a package into one JSON object holding its entry names, the prefs and inventory records,
 * the object, room, cursor and music tables, and the language lines. Listed is the shared helper:
 * it keeps the elements a predicate accepts and tags each one with its index, so nested events,
 * actions, placed objects, zones, paths and shells keep their real position even when empty slots
 * are skipped. TableJson reads a fixed-slot table and drops the slots SlotIsEmpty reports.
 * FirstRecord reads only the first record and writes a warning to `notes` when bytes remain.
 * Nothing here catches, so errors from the readers reach the caller.
 */
#include "dump.h"

#include "json_text.h"
#include "ondrel/record_file.h"
#include "ondrel/unread_records.h"
#include "record_json.h"

namespace ondrel {

namespace {

// The elements of `list` that `keep` accepts, each with its index under `key`.
template <class List, class Keep, class Make>
nlohmann::json Listed(const List& list, const char* key, Keep keep, Make make) {
    nlohmann::json out = nlohmann::json::array();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (keep(list[i])) {
            nlohmann::json j = make(list[i]);
            // The index is set after `make` runs, so it overwrites any field of that name from
            // `make`. If slots 0 and 2 are kept, they come out tagged 0 and 2, not 0 and 1.
            j[key] = i;
            out.push_back(std::move(j));
        }
    return out;
}

nlohmann::json EventJson(const teventrec& event) {
    nlohmann::json j = RecordToJson(event);
    // Actions with an empty command are dropped. "pos" holds each kept action's index in
    // event.actions.
    j["actions"] = Listed(
        event.actions, "pos", [](const tactionrec& a) { return !a.command.empty(); },
        [](const tactionrec& a) { return RecordToJson(a); });
    return j;
}

nlohmann::json ObjectJson(const tobjrec& object) {
    nlohmann::json j = RecordToJson(object);
    j["events"] = Listed(
        object.events, "slot", [](const teventrec& e) { return !e.event.empty(); }, EventJson);
    return j;
}

nlohmann::json PlacedJson(const std::array<troomobjrec, 30>& placed) {
    return Listed(
        placed, "slot", [](const troomobjrec& o) { return !o.objname.empty(); },
        [](const troomobjrec& o) { return RecordToJson(o); });
}

nlohmann::json RoomJson(const troomrec& room) {
    nlohmann::json j = RecordToJson(room);
    j["objects"] = PlacedJson(room.objects);
    j["zones"] = Listed(
        room.zones, "slot", [](const tzonerec& z) { return z.used; },
        [](const tzonerec& z) { return RecordToJson(z); });
    j["paths"] = Listed(
        room.paths, "slot", [](const tpathrec& p) { return !p.name.empty(); },
        [](const tpathrec& p) { return RecordToJson(p); });
    return j;
}

nlohmann::json InventoryJson(const tinvrec& inv) {
    nlohmann::json j = RecordToJson(inv);
    j["shells"] = Listed(
        inv.shells, "slot", [](const tshellrec& s) { return s.used; },
        [](const tshellrec& s) { return RecordToJson(s); });
    j["objects"] = Listed(
        inv.objects, "slot", [](const troomobjrec& o) { return !o.objname.empty(); },
        [](const troomobjrec& o) { return RecordToJson(o); });
    return j;
}

template <class R, class Make>
nlohmann::json TableJson(const Package& package, const std::string& entry, std::size_t slots,
                         Make make) {
    // The stream is read as exactly `slots` records. `entry` is passed so that a read error names
    // its source.
    const std::vector<R> table = ReadStoredRecords<R>(package.StreamEntry(entry), slots, entry);
    return Listed(
        table, "slot", [](const R& r) { return !SlotIsEmpty(r); }, make);
}

// The record the player reads, with a note of what it leaves unread.
template <class R>
R FirstRecord(const Package& package, const std::string& entry, std::ostream& notes) {
    const std::vector<uint8_t> bytes = package.ReadEntry(entry);
    const R record = ReadFirstRecord<R>(bytes, entry);
    // An empty note means nothing is left unread. Any other note goes out prefixed with "warning:
    // ", and the record is returned either way.
    if (const std::string note = UnreadRecordsNote(bytes.size(), kRecordSize<R>, entry);
        !note.empty())
        notes << "warning: " << note << "\n";
    return record;
}

}  // namespace

nlohmann::json DumpPackage(const Package& package, std::ostream& notes) {
    nlohmann::json out;
    out["entries"] = nlohmann::json::array();
    // Names are listed in the order EntryNames gives them.
    for (const std::string& name : package.EntryNames()) out["entries"].push_back(TextToJson(name));
    // Entries are read one after another, and a throw stops at the first failing one. `notes` may
    // then already hold a warning from prefs.dat even though no JSON is returned.
    out["prefs"] = RecordToJson(FirstRecord<tprefsrec>(package, "prefs.dat", notes));
    out["inv"] = InventoryJson(FirstRecord<tinvrec>(package, "inv.dat", notes));
    out["objects"] = TableJson<tobjrec>(package, "objects.dat", kObjectSlots, ObjectJson);
    out["rooms"] = TableJson<troomrec>(package, "rooms.dat", kRoomSlots, RoomJson);
    out["cursors"] = TableJson<tcursorrec>(package, "cursors.dat", kCursorSlots,
                                           [](const tcursorrec& c) { return RecordToJson(c); });
    out["musics"] = TableJson<tmusicrec>(package, "music.dat", kMusicSlots,
                                         [](const tmusicrec& m) { return RecordToJson(m); });
    out["languages"] = nlohmann::json::array();
    for (const std::string& line : package.LoadStrings("languages.txt"))
        out["languages"].push_back(TextToJson(line));
    return out;
}

}  // namespace ondrel
