#include <map>
#include <set>

#include "json_text.h"
#include "ondrel/atomic_file.h"
#include "ondrel/errors.h"
#include "ondrel/record_file.h"
#include "record_text.h"
#include "set_text.h"
#include "text_files.h"
#include "unpack.h"

namespace ondrel::tool {

namespace fs = std::filesystem;

namespace {

// The entry names of the folder's files and set folders, with where each comes from.
std::map<std::string, fs::path> FolderEntries(const fs::path& folder) {
    std::map<std::string, fs::path> found;
    auto add = [&](const std::string& entry, const fs::path& from) {
        if (!found.emplace(entry, from).second)
            throw FormatError(from.string() + ": entry " + entry + " comes from two files");
    };
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::end(it); ++it) {
        const fs::path rel = fs::relative(it->path(), folder);
        const std::string name = it->path().filename().string();
        const bool top = rel == rel.filename();
        if (name.starts_with(".")) {  // version control's own files
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        std::string entry;
        for (const fs::path& part : rel) entry += (entry.empty() ? "" : "\\") + part.string();
        if (it->is_directory()) {
            if (IsPictureSetName(name) || IsWaveSetName(name)) {
                it.disable_recursion_pending();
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

std::vector<uint8_t> EntryBytes(const std::string& entry, const fs::path& from) {
    if (fs::is_directory(from))
        return IsPictureSetName(entry) ? EncodePictureSet(ReadPictureFolder(from))
                                       : EncodeWaveSet(ReadWaveFolder(from));
    if (const RecordFile* record = RecordFileOfEntry(entry);
        record && from.filename() == record->text) {
        try {
            return RecordFileFromJson(*record, ReadJsonFile(from));
        } catch (const FormatError& e) {
            throw FormatError(from.parent_path().string() + "/" + e.what());
        }
    }
    return ReadFileBytes(from.string());
}

}  // namespace

void PackFolder(const fs::path& folder, const fs::path& target) {
    if (!fs::is_directory(folder)) throw IoError(folder.string() + ": no such folder");
    const std::map<std::string, fs::path> found = FolderEntries(folder);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
    for (const std::string& entry : EntryOrder(folder, found))
        entries.emplace_back(entry, EntryBytes(entry, found.at(entry)));

    const fs::path temp = NewTempFileFor(target);
    try {
        Package::CreateEmpty(temp);
        Package package(temp);
        for (const auto& [entry, bytes] : entries) package.SaveBytes(bytes, entry);
        CommitTempFile(temp, target);
    } catch (...) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw;
    }
}

}  // namespace ondrel::tool
