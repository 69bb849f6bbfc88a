/*
 * Limits what pack reads to regular files of bounded size under one folder. The constructor makes
 * the folder canonical once; Check looks at a path without following links, resolves a link with
 * fs::canonical, and requires it to stay under that root and to end at a regular file, then gives
 * anything but a folder to CheckInputFile for the type and size test. CheckTree runs Check on a
 * folder and everything below it.
 */
#include "pack_files.h"

#include "ondrel/errors.h"
#include "ondrel/package.h"

namespace ondrel::tool {

namespace fs = std::filesystem;

namespace {

// Compares whole components: /a/b is inside /a, but /a/bc is not inside /a/b, since "bc" and "b"
// differ as components. Both paths given here are canonical, so no ".." appears.
bool IsInside(const fs::path& path, const fs::path& root) {
    auto [r, p] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return r == root.end();
}

}  // namespace

void CheckInputFile(const fs::path& path, std::uint64_t limit) {
    std::error_code ec;
    // fs::status follows links, so a link to a regular file is judged by its target.
    const fs::file_status st = fs::status(path, ec);
    if (ec) throw IoError(path.string() + ": " + ec.message());
    if (!fs::is_regular_file(st))
        throw FormatError(path.string() +
                          ": not a regular file (a device, FIFO or socket is not read)");
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) throw IoError(path.string() + ": " + ec.message());
    if (size > limit)
        throw FormatError(path.string() + ": " + std::to_string(size) +
                          " bytes, over the limit of " + std::to_string(limit) +
                          " bytes for one entry");
}

// limit_ starts at kMaxEntryBytes; set_limit can change it before the checks run.
PackFiles::PackFiles(const fs::path& folder) : limit_(kMaxEntryBytes) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) throw IoError(folder.string() + ": no such folder");
    // canonical resolves links and "..", so IsInside compares paths of the same form.
    root_ = fs::canonical(folder, ec);
    if (ec) throw IoError(folder.string() + ": " + ec.message());
}

void PackFiles::Check(const fs::path& path) const {
    std::error_code ec;
    fs::file_status st = fs::symlink_status(path, ec);
    if (ec) throw IoError(path.string() + ": " + ec.message());
    if (fs::is_symlink(st)) {
        const fs::path to = fs::canonical(path, ec);
        // canonical fails when the link's target does not exist.
        if (ec) throw FormatError(path.string() + ": a link that leads nowhere");
        if (!IsInside(to, root_))
            throw FormatError(path.string() + ": a link that leads out of the folder, to " +
                              to.string());
        st = fs::status(to, ec);
        if (ec || !fs::is_regular_file(st))
            throw FormatError(path.string() + ": a link to something other than a file");
    }
    // Only a real folder gets here as a folder, since a link to one was refused above; folders
    // have no size check.
    if (fs::is_directory(st)) return;
    CheckInputFile(path, limit_);
}

void PackFiles::CheckTree(const fs::path& path) const {
    Check(path);
    if (!fs::is_directory(fs::symlink_status(path))) return;
    for (auto it = fs::recursive_directory_iterator(path); it != fs::end(it); ++it)
        Check(it->path());
}

}  // namespace ondrel::tool
