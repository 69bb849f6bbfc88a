#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "json_text.h"
#include "ondrel/errors.h"
#include "ondrel/package.h"
#include "ondrel/record_file.h"
#include "pack_checks.h"
#include "pack_files.h"
#include "record_text.h"
#include "set_text.h"
#include "text_files.h"
#include "unpack.h"

namespace ondrel::tool {

namespace fs = std::filesystem;

namespace {

// The entry names of the folder's files and set folders, with where each comes from.
std::map<std::string, fs::path> FolderEntries(const fs::path& folder, const PackFiles& files) {
    std::map<std::string, fs::path> found;
    auto add = [&](const std::string& entry, const fs::path& from) {
        if (!found.emplace(entry, from).second)
            throw FormatError(from.string() + ": entry " + entry + " comes from two files");
    };
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::end(it); ++it) {
        const fs::path rel = it->path().lexically_relative(folder);
        const std::string name = it->path().filename().string();
        const bool top = rel == rel.filename();
        if (name.starts_with(".")) {  // version control's own files
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        files.Check(it->path());
        std::string entry;
        for (const fs::path& part : rel) entry += (entry.empty() ? "" : "\\") + part.string();
        if (it->is_directory()) {
            if (IsPictureSetName(name) || IsWaveSetName(name)) {
                it.disable_recursion_pending();
                files.CheckTree(it->path());
                add(entry, it->path());
            }
            continue;
        }
        if (top && name == kEntryList) continue;
        const RecordFile* record = top ? RecordFileOfText(name) : nullptr;
        add(record ? record->entry : entry, it->path());
    }
    return found;
}

// The entry names in the order to store them: as the entry list says, then the others sorted.
std::vector<std::string> EntryOrder(const fs::path& folder,
                                    const std::map<std::string, fs::path>& found) {
    const fs::path listpath = folder / kEntryList;
    const nlohmann::json list = ReadJsonFile(listpath);
    if (!list.is_object() || !list.contains("entries") || !list["entries"].is_array())
        throw FormatError(listpath.string() + ": expected {\"entries\": [names]}");
    std::vector<std::string> order;
    std::set<std::string> listed;
    for (const nlohmann::json& name : list["entries"]) {
        std::string entry;
        try {
            entry = TextFromJson(name);
        } catch (const FormatError& e) {
            throw FormatError(listpath.string() + ": not a name: " + e.what());
        }
        if (!found.contains(entry))
            throw FormatError(listpath.string() + ": lists " + entry +
                              ", which the folder does not hold");
        if (listed.insert(entry).second) order.push_back(entry);
    }
    for (const auto& [entry, from] : found)
        if (!listed.contains(entry)) order.push_back(entry);
    return order;
}

// A record file checked before anything is written: its bytes, or its table's records to be
// encoded one at a time as the archive is written.
struct PackedRecords {
    std::vector<uint8_t> bytes;
    std::unique_ptr<const nlohmann::json> text;  // what `table` encodes from
    std::optional<RecordTable> table;
};

void CheckEntrySize(std::uint64_t size, const fs::path& from, const PackFiles& files) {
    if (size > files.limit())
        throw FormatError(from.string() + ": makes an entry of " + std::to_string(size) +
                          " bytes, over the limit of " + std::to_string(files.limit()));
}

PackedRecords RecordEntry(const RecordFile& record, const fs::path& from, const PackFiles& files) {
    PackedRecords packed;
    packed.text = std::make_unique<const nlohmann::json>(ReadJsonFile(from));
    try {
        packed.table = RecordTableFromJson(record, *packed.text);
        if (!packed.table) packed.bytes = RecordFileFromJson(record, *packed.text);
    } catch (const FormatError& e) {
        throw FormatError(from.parent_path().string() + "/" + e.what());
    }
    if (!packed.table) {
        CheckRecordValues(record, packed.bytes, from);
        CheckEntrySize(packed.bytes.size(), from, files);
        return packed;
    }
    const RecordTable& table = *packed.table;
    std::vector<uint8_t> one(table.size);
    for (std::size_t i = 0; i < table.count; ++i) {
        std::fill(one.begin(), one.end(), uint8_t{0});
        table.encode(i, one);
        CheckRecordValues(record, one, from, i);
    }
    CheckEntrySize(std::uint64_t{table.count} * table.size, from, files);
    return packed;
}

const RecordFile* RecordFileFrom(const std::string& entry, const fs::path& from) {
    const RecordFile* record = RecordFileOfEntry(entry);
    return record && !fs::is_directory(fs::symlink_status(from)) && from.filename() == record->text
               ? record
               : nullptr;
}

// Any other entry's bytes, read and checked as the archive comes to write it.
void EntryBytes(const std::string& entry, const fs::path& from, const PackFiles& files,
                std::vector<uint8_t>& bytes) {
    if (fs::is_directory(fs::symlink_status(from))) {
        if (IsPictureSetName(entry)) {
            const PictureSet set = ReadPictureFolder(from);
            CheckPictureValues(set, from / kPictureList);
            bytes = EncodePictureSet(set);
        } else {
            bytes = EncodeWaveSet(ReadWaveFolder(from));
        }
    } else {
        ReadFileBytes(from.string(), bytes);
    }
    CheckEntrySize(bytes.size(), from, files);
}

}  // namespace

// The record files are checked whole first. Every other entry is read, checked and encoded only
// when the archive is written, into one buffer reused from entry to entry, so a folder of many
// large files is never held at once; a refusal then still leaves the target as it was.
void PackFolder(const fs::path& folder, const fs::path& target) {
    const PackFiles files(folder);
    const fs::path list = folder / kEntryList;
    files.Check(list);
    const std::map<std::string, fs::path> found = FolderEntries(folder, files);
    const std::vector<std::string> order = EntryOrder(folder, found);
    std::map<std::string, PackedRecords> records;
    for (const std::string& entry : order)
        if (const RecordFile* record = RecordFileFrom(entry, found.at(entry)))
            records.emplace(entry, RecordEntry(*record, found.at(entry), files));

    // One archive written once, beside the target and renamed into place.
    Package package(target);
    PackageEdit edit(package, PackageEdit::Start::kEmpty);
    for (const std::string& entry : order) {
        const auto packed = records.find(entry);
        if (packed == records.end()) {
            const fs::path& from = found.at(entry);
            edit.SaveProduced(
                [&, entry](std::vector<uint8_t>& bytes) { EntryBytes(entry, from, files, bytes); },
                entry);
        } else if (const std::optional<RecordTable>& table = packed->second.table) {
            edit.SaveRecords(table->count, table->size, table->encode, entry);
        } else {
            edit.SaveBytes(std::move(packed->second.bytes), entry);
        }
    }
    edit.Commit();
}

}  // namespace ondrel::tool
