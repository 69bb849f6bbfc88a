/*
 * Converts the game's record entries between their stored bytes and the JSON files of a game
 * folder. kFiles pairs each entry name with its text file; StreamToJson and RecordTableFromJson
 * choose by entry name between slot tables (objects, rooms, cursors, music) and single records
 * (prefs, inventory). Text<R> converts one record, and its specializations add contained records
 * as JSON lists keyed by index through ListToJson and ListFromJson. When a record is turned into
 * JSON it is also encoded again and compared with its bytes, to note bytes the JSON cannot keep; a
 * table read from JSON keeps only pointers to its JSON objects and an encode callback, so its
 * bytes are made slot by slot.
 */
#include "record_text.h"

#include <algorithm>
#include <array>
#include <set>

#include "ondrel/errors.h"
#include "ondrel/record_file.h"
#include "record_json.h"

namespace ondrel::tool {

namespace {

using nlohmann::json;

// Every lookup below walks this array; an entry name not listed here has no text form.
constexpr RecordFile kFiles[] = {
    {"objects.dat", "objects.json"}, {"rooms.dat", "rooms.json"}, {"cursors.dat", "cursors.json"},
    {"music.dat", "music.json"},     {"prefs.dat", "prefs.json"}, {"inv.dat", "inv.json"},
};

// Turning a record into JSON and back, with its contained records under their own keys.
template <class R>
struct Text {
    // The plain case, for records with no contained records; RecordFromJson refuses any key
    // outside `extra`.
    static json To(const R& r) { return RecordToJson(r); }
    static R From(const json& j, std::initializer_list<const char*> extra) {
        return RecordFromJson<R>(j, extra);
    }
};

// The element type comes from what a const list's operator[] yields, with const and reference
// removed, so it serves std::array and Slots alike.
template <class L>
using Element = std::remove_cvref_t<decltype(std::declval<const L&>()[0])>;

template <class S, std::size_t N>
S& Writable(std::array<S, N>& list, std::size_t i) {
    return list[i];
}
// Slots is written through Edit instead of operator[]; overloading on the list type lets
// ListFromJson write to either kind.
template <class S, std::size_t N>
S& Writable(Slots<S, N>& list, std::size_t i) {
    return list.Edit(i);
}

// The elements of `list` that hold anything, each with its index under `key`.
template <class L>
json ListToJson(const L& list, const char* key) {
    using S = Element<L>;
    json out = json::array();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // An element equal to a default-made one is left out, so the JSON lists only used elements
        // and the rest stay default when read back.
        if (list[i] == S{}) continue;
        json j = Text<S>::To(list[i]);
        // The index key is added after conversion; ListFromJson passes it to From as an allowed
        // extra key.
        j[key] = i;
        out.push_back(std::move(j));
    }
    return out;
}

std::size_t IndexOf(const json& j, const char* key, std::size_t count) {
    auto it = j.find(key);
    if (it == j.end()) throw FormatError(std::string("missing \"") + key + "\"");
    // Only a non-negative integer below `count` passes: with count 10, 9 is taken, while 10, -1,
    // 1.5 or "3" give "must be a whole number from 0 to 9".
    if (!it->is_number_unsigned() || it->get<uint64_t>() >= count)
        throw FormatError(std::string("\"") + key + "\" must be a whole number from 0 to " +
                          std::to_string(count - 1) + ", got " + it->dump());
    return it->get<std::size_t>();
}

template <class L>
void ListFromJson(const json& parent, const char* name, const char* key, L& list) {
    using S = Element<L>;
    // Only OptionalList calls this, after checking that the key is present.
    const json& items = parent.at(name);
    if (!items.is_array()) throw FormatError(std::string(name) + ": expected a list");
    std::set<std::size_t> seen;
    for (const json& item : items) {
        // `where` names only the list until the index is read, and then the list, key and index.
        std::string where = std::string(name) + ": ";
        try {
            if (!item.is_object()) throw FormatError("expected objects");
            const std::size_t i = IndexOf(item, key, list.size());
            where = std::string(name) + " " + key + " " + std::to_string(i) + ": ";
            // A duplicate index is refused instead of overwriting the earlier element.
            if (!seen.insert(i).second) throw FormatError("given twice");
            // An element the JSON does not list keeps its default value, since the record was
            // default-made by RecordFromJson.
            Writable(list, i) = Text<S>::From(item, {key});
        } catch (const FormatError& e) {
            throw FormatError(where + e.what());
        }
    }
}

// A missing list of contained records stands for none.
template <class L>
void OptionalList(const json& parent, const char* name, const char* key, L& list) {
    if (parent.contains(name)) ListFromJson(parent, name, key, list);
}

// Actions are keyed by "pos"; "slot" is also allowed, since ListToJson adds it to each event of an
// object's list.
template <>
struct Text<teventrec> {
    static json To(const teventrec& e) {
        json j = RecordToJson(e);
        j["actions"] = ListToJson(e.actions, "pos");
        return j;
    }
    // The extra argument is ignored here and below: each specialization names its own allowed
    // keys, including the index key its container adds.
    static teventrec From(const json& j, std::initializer_list<const char*>) {
        auto e = RecordFromJson<teventrec>(j, {"actions", "slot"});
        OptionalList(j, "actions", "pos", e.actions);
        return e;
    }
};

template <>
struct Text<tobjrec> {
    static json To(const tobjrec& o) {
        json j = RecordToJson(o);
        j["events"] = ListToJson(o.events, "slot");
        return j;
    }
    static tobjrec From(const json& j, std::initializer_list<const char*>) {
        auto o = RecordFromJson<tobjrec>(j, {"events", "slot"});
        OptionalList(j, "events", "slot", o.events);
        return o;
    }
};

template <>
struct Text<troomrec> {
    static json To(const troomrec& r) {
        json j = RecordToJson(r);
        j["objects"] = ListToJson(r.objects, "slot");
        j["zones"] = ListToJson(r.zones, "slot");
        j["paths"] = ListToJson(r.paths, "slot");
        return j;
    }
    static troomrec From(const json& j, std::initializer_list<const char*>) {
        auto r = RecordFromJson<troomrec>(j, {"objects", "zones", "paths", "slot"});
        OptionalList(j, "objects", "slot", r.objects);
        OptionalList(j, "zones", "slot", r.zones);
        OptionalList(j, "paths", "slot", r.paths);
        return r;
    }
};

template <>
struct Text<tinvrec> {
    static json To(const tinvrec& inv) {
        json j = RecordToJson(inv);
        j["shells"] = ListToJson(inv.shells, "slot");
        j["objects"] = ListToJson(inv.objects, "slot");
        return j;
    }
    static tinvrec From(const json& j, std::initializer_list<const char*>) {
        // No "slot" key is allowed here: inv.dat holds one record and is not a table.
        auto inv = RecordFromJson<tinvrec>(j, {"shells", "objects"});
        OptionalList(j, "shells", "slot", inv.shells);
        OptionalList(j, "objects", "slot", inv.objects);
        return inv;
    }
};

// Compares the bytes with what pack would build from the record's JSON.
template <class R>
void NoteLostBytes(const R& r, std::span<const uint8_t> bytes, const std::string& where,
                   std::vector<std::string>& notes) {
    // Encodes the record rebuilt from its own JSON; any byte that differs from the stored bytes
    // could not be kept in the JSON.
    const std::vector<uint8_t> again = EncodeRecord(Text<R>::From(Text<R>::To(r), {}));
    if (!std::equal(again.begin(), again.end(), bytes.begin()))
        notes.push_back(where +
                        ": bytes outside the fields (padding, past a text's end) are "
                        "not kept");
}

// Record by record as the entry is read, so a large table is never held whole.
template <class R, ByteStream S>
json TableToJson(S& in, std::size_t slots, const std::string& entry,
                 std::vector<std::string>& notes) {
    // TableRecordCount gives the number of records from the entry's size, the slot count and the
    // entry name.
    const std::size_t count = TableRecordCount<R>(in.size(), slots, entry);
    json out = json::array();
    R r;
    for (std::size_t i = 0; i < count; ++i) {
        const std::span<const uint8_t> bytes = in.Next(kRecordSize<R>);
        DecodeRecordInto(bytes, r);
        // Empty slots are left out of the JSON, and their bytes are not compared.
        if (SlotIsEmpty(r)) continue;
        NoteLostBytes(r, bytes, entry + " slot " + std::to_string(i), notes);
        json j = Text<R>::To(r);
        j["slot"] = i;
        out.push_back(std::move(j));
    }
    in.Finish();
    return out;
}

// Records at their slot numbers; slots between them are written empty. Each slot given is
// checked here and built again from its JSON when it is encoded, so the table is never held whole.
template <class R>
RecordTable TableFromJson(const json& text, std::size_t slots) {
    if (!text.is_array()) throw FormatError("expected a list of records");
    // The pointers lead into `text`, which must outlive the returned table; pack.cpp keeps the
    // JSON in a unique_ptr inside PackedRecords for this reason.
    std::vector<const json*> given;  // up to the highest slot given
    for (const json& item : text) {
        if (!item.is_object()) throw FormatError("expected a list of records");
        const std::size_t i = IndexOf(item, "slot", slots);
        const std::string where = "slot " + std::to_string(i) + ": ";
        if (i < given.size() && given[i]) throw FormatError(where + "given twice");
        // Given slots 3 then 1, the vector grows to 4 at slot 3; at slot 1 the index is in range
        // but its pointer is still null, so it is not a duplicate.
        if (i >= given.size()) given.resize(i + 1);
        R r;
        try {
            // The record is built here only to check it and is then dropped; the encode callback
            // builds it again from the same JSON.
            r = Text<R>::From(item, {"slot"});
        } catch (const FormatError& e) {
            throw FormatError(where + e.what());
        }
        // TableToJson skips any slot that SlotIsEmpty counts as empty, so such a record would be
        // lost on the way back to JSON.
        if (SlotIsEmpty(r))
            throw FormatError(where + "field \"name\": empty, which would leave the slot unused");
        given[i] = &item;
    }
    // The table ends at the highest slot given: slots 0 and 5 give 6 records, and an empty list
    // gives none.
    const std::size_t count = given.size();
    return {count, kRecordSize<R>,
            [given = std::move(given)](std::size_t i, std::span<uint8_t> out) {
                // Slots between the given ones are encoded from a default-made record.
                EncodeRecord(given[i] ? Text<R>::From(*given[i], {"slot"}) : R{}, out);
            }};
}

template <class R, ByteStream S>
json SingleToJson(S& in, const std::string& entry, std::vector<std::string>& notes) {
    // A single-record entry must be exactly one record long; longer or shorter bytes are refused.
    if (in.size() != kRecordSize<R>)
        throw FormatError(entry + ": " + std::to_string(in.size()) + " bytes, expected " +
                          std::to_string(kRecordSize<R>));
    const std::span<const uint8_t> bytes = in.Next(kRecordSize<R>);
    in.Finish();
    const R r = DecodeRecord<R>(bytes);
    NoteLostBytes(r, bytes, entry, notes);
    return Text<R>::To(r);
}

template <class R>
std::vector<uint8_t> SingleFromJson(const json& text) {
    if (!text.is_object()) throw FormatError("expected an object");
    return EncodeRecord(Text<R>::From(text, {}));
}

}  // namespace

std::span<const RecordFile> RecordFiles() {
    return kFiles;
}

const RecordFile* RecordFileOfEntry(const std::string& entry) {
    for (const RecordFile& f : kFiles)
        if (entry == f.entry) return &f;
    return nullptr;
}

// Matches the name of a JSON file; FolderEntries uses it to map a top-level file to its entry.
const RecordFile* RecordFileOfText(const std::string& text) {
    for (const RecordFile& f : kFiles)
        if (text == f.text) return &f;
    return nullptr;
}

namespace {

template <ByteStream S>
json StreamToJson(const RecordFile& file, S& in, std::vector<std::string>& notes) {
    const std::string entry = file.entry;
    if (entry == "objects.dat") return TableToJson<tobjrec>(in, kObjectSlots, entry, notes);
    if (entry == "rooms.dat") return TableToJson<troomrec>(in, kRoomSlots, entry, notes);
    if (entry == "cursors.dat") return TableToJson<tcursorrec>(in, kCursorSlots, entry, notes);
    if (entry == "music.dat") return TableToJson<tmusicrec>(in, kMusicSlots, entry, notes);
    if (entry == "prefs.dat") return SingleToJson<tprefsrec>(in, entry, notes);
    // Any entry not matched above is read as an inventory record.
    return SingleToJson<tinvrec>(in, entry, notes);
}

}  // namespace

json RecordFileToJson(const RecordFile& file, std::span<const uint8_t> bytes,
                      std::vector<std::string>& notes) {
    SpanStream in(bytes);
    return StreamToJson(file, in, notes);
}

json RecordFileToJson(const RecordFile& file, EntryStream in, std::vector<std::string>& notes) {
    return StreamToJson(file, in, notes);
}

// Encodes every slot into one buffer; RecordEntry instead calls encode one record at a time.
std::vector<uint8_t> RecordTable::Bytes() const {
    std::vector<uint8_t> out(count * size);
    for (std::size_t i = 0; i < count; ++i)
        encode(i, std::span<uint8_t>(out).subspan(i * size, size));
    return out;
}

std::optional<RecordTable> RecordTableFromJson(const RecordFile& file, const json& text) {
    const std::string entry = file.entry;
    try {
        if (entry == "objects.dat") return TableFromJson<tobjrec>(text, kObjectSlots);
        if (entry == "rooms.dat") return TableFromJson<troomrec>(text, kRoomSlots);
        if (entry == "cursors.dat") return TableFromJson<tcursorrec>(text, kCursorSlots);
        if (entry == "music.dat") return TableFromJson<tmusicrec>(text, kMusicSlots);
        // prefs.dat and inv.dat hold single records, not tables.
        return std::nullopt;
    } catch (const FormatError& e) {
        // The JSON file name goes in front of the slot and field the error already names.
        throw FormatError(std::string(file.text) + ": " + e.what());
    }
}

std::vector<uint8_t> RecordFileFromJson(const RecordFile& file, const json& text) {
    if (const std::optional<RecordTable> table = RecordTableFromJson(file, text))
        return table->Bytes();
    try {
        if (std::string(file.entry) == "prefs.dat") return SingleFromJson<tprefsrec>(text);
        // Any entry other than prefs.dat that is not a table is encoded as an inventory record.
        return SingleFromJson<tinvrec>(text);
    } catch (const FormatError& e) {
        throw FormatError(std::string(file.text) + ": " + e.what());
    }
}

}  // namespace ondrel::tool
