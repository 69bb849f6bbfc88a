#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "ondrel/errors.h"
#include "ondrel/package.h"

namespace fs = std::filesystem;

namespace {

// An entry read whole, or the message refusing it.
using Outcome = std::pair<std::vector<uint8_t>, std::string>;

template <class Read>
Outcome Try(Read&& read) {
    try {
        return {read(), ""};
    } catch (const ondrel::FormatError& e) {
        return {{}, e.what()};
    }
}

std::vector<uint8_t> Streamed(const ondrel::Package& package, const std::string& name) {
    ondrel::EntryStream in = package.StreamEntry(name);
    std::vector<uint8_t> bytes;
    while (bytes.size() < in.size()) {
        const auto piece = in.Next(std::min<std::uint64_t>(1000, in.size() - bytes.size()));
        bytes.insert(bytes.end(), piece.begin(), piece.end());
    }
    in.Finish();
    return bytes;
}

}  // namespace

// Opens the input as a package and runs every read operation on it, extracting into a fresh
// folder that must end up holding nothing but plain files. Reading an entry in pieces must give
// what reading it whole gives.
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
            const Outcome whole = Try([&] { return *package.OpenEntry(name); });
            if (Try([&] { return Streamed(package, name); }) != whole) std::abort();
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
