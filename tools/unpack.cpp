/*
 * Unpacks a package into a folder: record files become JSON, picture and wave sets become folders,
 * other entries are copied as bytes, and the entry list is written last. UnpackPackage checks the
 * target and the entry names first, builds everything in a temporary folder beside the target, and
 * renames that folder into place, removing it on any failure. An entry that fails to decode as its
 * name says is written raw with a note, and the run goes on.
 */
#include "unpack.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "entry_names.h"
#include "json_text.h"
#include "ondrel/errors.h"
#include "ondrel/record_file.h"
#include "record_text.h"
#include "set_text.h"
#include "text_files.h"

namespace ondrel::tool {

namespace fs = std::filesystem;

namespace {

void WriteEntries(const Package& package, const std::vector<std::string>& entries,
                  const fs::path& folder, std::ostream& notes) {
    for (const std::string& entry : entries) {
        const fs::path at = folder / EntryPath(entry);
        fs::create_directories(at.parent_path());
        // Record files are read as they inflate; their bytes are read whole only to be kept as
        // they are.
        if (const RecordFile* record = RecordFileOfEntry(entry)) {
            try {
                std::vector<std::string> lost;
                // The JSON goes to the record file's own text name below the folder, not to the
                // entry's path.
                WriteJsonFile(folder / record->text,
                              RecordFileToJson(*record, package.StreamEntry(entry), lost));
                for (const std::string& line : lost) notes << line << "\n";
                continue;
            } catch (const FormatError& e) {
                notes << e.what() << "; written as it is\n";
                fs::remove_all(at);
            }
            WriteFileBytes(at.string(), package.ReadEntry(entry));
            continue;
        }
        const std::vector<uint8_t> bytes = package.ReadEntry(entry);
        try {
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
            // A set folder may be partly written when writing it fails; it is removed so the raw
            // file can take its path.
            fs::remove_all(at);
        }
        WriteFileBytes(at.string(), bytes);
    }
    // The list keeps the stored order of entries, which the files on disk do not show.
    nlohmann::json names = nlohmann::json::array();
    for (const std::string& entry : entries) names.push_back(TextToJson(entry));
    WriteJsonFile(folder / kEntryList, nlohmann::json{{"entries", names}});
}

}  // namespace

void UnpackPackage(const Package& package, const fs::path& given, std::ostream& notes) {
    // A trailing separator leaves no filename, so "out/" means the folder "out".
    const fs::path folder = given.has_filename() ? given : given.parent_path();
    std::error_code ec;
    // Through symlink_status a symlink counts as present and not a folder, so it is refused; only
    // a missing or empty folder passes.
    if (fs::exists(fs::symlink_status(folder, ec)) &&
        (!fs::is_directory(fs::symlink_status(folder, ec)) || !fs::is_empty(folder, ec)))
        throw IoError(folder.string() + ": not empty");
    const std::vector<std::string> entries = package.EntryNames();
    CheckEntryNames(entries);  // before anything is written

    // Everything goes into a new folder beside the target, renamed into place once whole.
    const fs::path parent = folder.parent_path().empty() ? fs::path(".") : folder.parent_path();
    fs::create_directories(parent);
    std::string temp = (parent / ("." + folder.filename().string() + ".ondrel-tmp." +
                                  std::to_string(getpid()) + ".XXXXXX"))
                           .string();
    if (mkdtemp(temp.data()) == nullptr)
        throw IoError(folder.string() +
                      ": cannot make a folder beside it: " + std::strerror(errno));
    // umask can only be read by setting it, so it is set to 0 and put back at once. mkdtemp makes
    // the folder 0700, and chmod gives it what a plain mkdir would, for example 0755 under umask
    // 022.
    const mode_t mask = umask(0);
    umask(mask);
    chmod(temp.c_str(), 0777 & ~mask);
    try {
        WriteEntries(package, entries, temp, notes);
        // rename replaces the target only when it is missing or an empty folder, which matches the
        // check above.
        if (std::rename(temp.c_str(), folder.c_str()) != 0)
            throw IoError(folder.string() + ": " + std::strerror(errno));
    } catch (...) {
        fs::remove_all(temp, ec);
        throw;
    }
}

}  // namespace ondrel::tool
