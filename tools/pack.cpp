#include <map>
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

std::vector<uint8_t> EntryBytes(const std::string& entry, const fs::path& from,
                                const PackFiles& files) {
    std::vector<uint8_t> bytes;
    if (fs::is_directory(fs::symlink_status(from))) {
        if (IsPictureSetName(entry)) {
            const PictureSet set = ReadPictureFolder(from);
            CheckPictureValues(set, from / kPictureList);
            bytes = EncodePictureSet(set);
        } else {
            bytes = EncodeWaveSet(ReadWaveFolder(from));
        }
    } else if (const RecordFile* record = RecordFileOfEntry(entry);
               record && from.filename() == record->text) {
        const nlohmann::json text = ReadJsonFile(from);
        try {
            bytes = RecordFileFromJson(*record, text);
        } catch (const FormatError& e) {
            throw FormatError(from.parent_path().string() + "/" + e.what());
        }
        CheckRecordValues(*record, bytes, from);
    } else {
        bytes = ReadFileBytes(from.string());
    }
    if (bytes.size() > files.limit())
        throw FormatError(from.string() + ": makes an entry of " + std::to_string(bytes.size()) +
                          " bytes, over the limit of " + std::to_string(files.limit()));
    return bytes;
}

}  // namespace

void PackFolder(const fs::path& folder, const fs::path& target) {
    const PackFiles files(folder);
    const fs::path list = folder / kEntryList;
    files.Check(list);
    const std::map<std::string, fs::path> found = FolderEntries(folder, files);
    const std::vector<std::string> order = EntryOrder(folder, found);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
    entries.reserve(order.size());
    for (const std::string& entry : order)
        entries.emplace_back(entry, EntryBytes(entry, found.at(entry), files));

    // One archive written once, beside the target and renamed into place.
    Package package(target);
    PackageEdit edit(package, PackageEdit::Start::kEmpty);
    for (auto& [entry, bytes] : entries) edit.SaveBytes(std::move(bytes), entry);
    edit.Commit();
}

}  // namespace ondrel::tool
