#include "unpack.h"

#include <set>

#include "json_text.h"
#include "ondrel/errors.h"
#include "ondrel/record_file.h"
#include "record_text.h"
#include "set_text.h"
#include "text_files.h"

namespace ondrel::tool {

namespace fs = std::filesystem;

void UnpackPackage(const Package& package, const fs::path& folder, std::ostream& notes) {
    if (fs::exists(folder) && !fs::is_empty(folder)) throw IoError(folder.string() + ": not empty");
    const std::vector<std::string> entries = package.EntryNames();
    // Every file the entries become, checked before anything is written: pack must read each
    // back as the same entry.
    std::set<fs::path> taken;
    for (const std::string& entry : entries) {
        const RecordFile* record = RecordFileOfEntry(entry);
        const fs::path rel = record ? fs::path(record->text) : EntryPath(entry);
        if (!record && (rel == kEntryList || RecordFileOfText(rel.string())))
            throw FormatError(entry + ": the name is kept for the files unpack writes");
        for (fs::path up = rel.parent_path(); !up.empty(); up = up.parent_path())
            if (IsPictureSetName(up.filename().string()) || IsWaveSetName(up.filename().string()))
                throw FormatError(entry +
                                  ": lies inside a folder named like a picture or wave set");
        if (!taken.insert(rel).second)
            throw FormatError(entry + ": written twice as " + rel.string());
    }
    fs::create_directories(folder);
    for (const std::string& entry : entries) {
        const std::vector<uint8_t> bytes = package.ReadEntry(entry);
        const fs::path at = folder / EntryPath(entry);
        fs::create_directories(at.parent_path());
        try {
            if (const RecordFile* record = RecordFileOfEntry(entry)) {
                std::vector<std::string> lost;
                WriteJsonFile(folder / record->text, RecordFileToJson(*record, bytes, lost));
                for (const std::string& line : lost) notes << line << "\n";
                continue;
            }
            if (IsPictureSetName(entry)) {
                WritePictureFolder(DecodePictureSet(bytes, entry), at);
                continue;
            }
            if (IsWaveSetName(entry)) {
                WriteWaveFolder(DecodeWaveSet(bytes, entry), at);
                continue;
            }
        } catch (const FormatError& e) {
            notes << e.what() << "; written as it is\n";
            fs::remove_all(at);
        }
        WriteFileBytes(at.string(), bytes);
    }
    nlohmann::json names = nlohmann::json::array();
    for (const std::string& entry : entries) names.push_back(TextToJson(entry));
    WriteJsonFile(folder / kEntryList, nlohmann::json{{"entries", names}});
}

}  // namespace ondrel::tool
