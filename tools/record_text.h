#pragma once

// The package's record files as JSON text and back, for unpack and pack. Tables list the slots
// in use with their slot numbers; contained records (events, actions, placed objects, zones,
// paths, cells) are listed when they hold anything, with their slot (or pos) numbers. Building
// the bytes back gives the same bytes for every slot, apart from padding and the bytes after a
// text's end, which are written as zeros.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ondrel/entry_stream.h"
#include "ondrel/record_encoder.h"

namespace ondrel::tool {

struct RecordFile {
    const char* entry;  // in the package
    const char* text;   // the JSON file unpack writes for it
};

// objects.dat, rooms.dat, cursors.dat, music.dat, prefs.dat and inv.dat.
std::span<const RecordFile> RecordFiles();
// The record file stored under `entry`, or written as `text`; nullptr for any other name.
const RecordFile* RecordFileOfEntry(const std::string& entry);
const RecordFile* RecordFileOfText(const std::string& text);

// The record file as JSON. Throws FormatError naming the entry when it is malformed. `notes`
// gets a line for every slot whose bytes the JSON does not hold in full.
nlohmann::json RecordFileToJson(const RecordFile& file, std::span<const uint8_t> bytes,
                                std::vector<std::string>& notes);
// The same, read from the entry as it inflates.
nlohmann::json RecordFileToJson(const RecordFile& file, EntryStream in,
                                std::vector<std::string>& notes);

// The record file's bytes from its JSON. Throws FormatError naming the slot and the field of a
// value that does not fit.
std::vector<uint8_t> RecordFileFromJson(const RecordFile& file, const nlohmann::json& text);

// A table's records, checked as RecordFileFromJson checks them, to be encoded one at a time from
// the JSON, which must outlive `encode`.
struct RecordTable {
    std::size_t count, size;
    RecordEncoder encode;
    std::vector<uint8_t> Bytes() const;  // all of them, as RecordFileFromJson gives them
};
// The same for a table file; nullopt for a file of a single record.
std::optional<RecordTable> RecordTableFromJson(const RecordFile& file, const nlohmann::json& text);

}  // namespace ondrel::tool
