#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ondrel/errors.h"
#include "ondrel/package.h"

namespace fs = std::filesystem;

// Opens the input as a package and runs every read operation on it, extracting into a fresh
// folder that must end up holding nothing but plain files.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path folder = ondrel::GetTempFolder();
    const fs::path adg = folder / "fuzz.adg";
    const fs::path target = folder / "out";
    std::ofstream(adg, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    fs::remove_all(target);
    fs::create_directories(target);

    ondrel::Package package(adg);
    package.set_max_entry_bytes(1 << 20);
    try {
        for (const std::string& name : package.EntryNames()) {
            try {
                package.OpenEntry(name);
            } catch (const ondrel::FormatError&) {
            }
        }
        package.ListFolders("objects");
        package.ExtractEntries({"*"}, target);
    } catch (const ondrel::FormatError&) {
    } catch (const ondrel::IoError&) {
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const bool allowed = entry.path() == adg || entry.path() == target ||
                             (entry.path().parent_path() == target && entry.is_regular_file() &&
                              !entry.is_symlink());
        if (!allowed) std::abort();
    }
    return 0;
}
