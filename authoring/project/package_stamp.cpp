/*
 * Records a game file's size, nanosecond modification time and content hash, then compares a fresh
 * look at the file with that record; Stat fills the cheap fields and HashOf reads the whole file
 * only when a hash is needed.
 */
#include "project/package_stamp.h"

#include <sys/stat.h>

#include <fstream>

namespace ondrel::editor {

namespace {

bool Stat(const std::filesystem::path& package, PackageStamp& stamp) {
    struct stat st;
    if (stat(package.c_str(), &st) != 0) return false;
    stamp.exists = true;
    stamp.size = static_cast<std::uintmax_t>(st.st_size);
    // The POSIX st_mtim seconds and nanoseconds are folded into one nanosecond count.
    stamp.modified = std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

// FNV-1a, 64 bits.
std::uint64_t HashOf(const std::filesystem::path& package) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    std::ifstream in(package, std::ios::binary);
    char chunk[1 << 16];
    // The condition also admits a short final read, where read fails but gcount still holds the
    // last bytes.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            hash ^= static_cast<unsigned char>(chunk[i]);
            hash *= 0x100000001b3ULL;
        }
    return hash;
}

}  // namespace

PackageStamp StampOf(const std::filesystem::path& package) {
    PackageStamp stamp;
    if (Stat(package, stamp)) stamp.hash = HashOf(package);
    return stamp;
}

bool ChangedOnDisk(const std::filesystem::path& package, const PackageStamp& known) {
    PackageStamp now;
    // A file missing now counts as changed only if it existed before.
    if (!Stat(package, now)) return known.exists;
    if (!known.exists) return true;
    if (now.size != known.size) return true;
    if (now.modified == known.modified) return false;
    return HashOf(package) != known.hash;
}

}  // namespace ondrel::editor
