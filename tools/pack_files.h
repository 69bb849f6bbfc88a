#pragma once

// What pack may read from a folder: regular files inside it, each small enough to be one entry.

#include <cstdint>
#include <filesystem>

#include "ondrel/package.h"

namespace ondrel::tool {

// Refuses (FormatError naming the file) an input that is not a regular file (a link to one
// passes) or is over `limit` bytes: a device would never end and a FIFO would wait for ever.
void CheckInputFile(const std::filesystem::path& path, std::uint64_t limit = kMaxEntryBytes);

class PackFiles {
  public:
    // Throws IoError when `folder` is not a folder.
    explicit PackFiles(const std::filesystem::path& folder);

    // Refuses (FormatError naming the file) anything at `path` below the folder pack must not
    // read: a link that leads out of the folder or to anything but a regular file, a device, a
    // FIFO, a socket, a file over `limit` bytes. Folders pass.
    void Check(const std::filesystem::path& path) const;

    // Check() on `path` and, for a folder, on everything below it (hidden names too).
    void CheckTree(const std::filesystem::path& path) const;

    std::uint64_t limit() const { return limit_; }
    void set_limit(std::uint64_t limit) { limit_ = limit; }

  private:
    std::filesystem::path root_;  // canonical
    std::uint64_t limit_;
};

}  // namespace ondrel::tool
