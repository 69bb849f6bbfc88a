#pragma once

// What the game file on disk was when the editor last read or wrote it, to notice another
// program (or a version-control checkout) replacing it in between.

#include <cstdint>
#include <filesystem>

namespace ondrel::editor {

struct PackageStamp {
    bool exists = false;
    std::uintmax_t size = 0;
    std::int64_t modified = 0;  // nanoseconds
    std::uint64_t hash = 0;     // of the whole content
};

// Reads the whole file for its hash; a missing file gives a stamp that does not exist.
PackageStamp StampOf(const std::filesystem::path& package);

// Whether the file's content differs from `known`. Size and time decide when they match; only
// when they differ is the content read (a touched but equal file is not a change).
bool ChangedOnDisk(const std::filesystem::path& package, const PackageStamp& known);

}  // namespace ondrel::editor
