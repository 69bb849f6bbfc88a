#pragma once

// Thin ownership and error handling over libzip for the package operations.

#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ondrel {

// An archive opened read-only; closes it on destruction.
class ZipReader {
  public:
    // Throws IoError naming the path when the file is not a readable zip archive.
    explicit ZipReader(const std::filesystem::path& path);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    zip_t* get() const { return zip_; }

  private:
    zip_t* zip_;
};

// An archive opened for changes: nothing reaches the disk until commit(); a writer destroyed
// without commit leaves the file as it was.
class ZipWriter {
  public:
    explicit ZipWriter(const std::filesystem::path& path);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    zip_t* get() const { return zip_; }
    // Writes the archive; an archive left without entries is written as an empty one.
    void commit();
    // Throws IoError naming the package, what failed and libzip's reason.
    [[noreturn]] void fail(const std::string& what) const;

  private:
    std::filesystem::path path_;
    zip_t* zip_;
};

struct ZipEntry {
    zip_uint64_t index;
    std::string name;  // byte for byte as stored
};

// The entries in stored order; deleted ones are left out.
std::vector<ZipEntry> ZipEntries(zip_t* zip);

// Index of the entry named exactly `name`, or -1.
zip_int64_t ZipLocate(zip_t* zip, const std::string& name);

// The entry's bytes. An entry larger than `limit`, one that inflates past its declared size, or
// one that fails to decompress or to match its checksum is a FormatError naming it and `package`.
std::vector<uint8_t> ReadZipEntry(zip_t* zip, zip_uint64_t index, const std::string& name,
                                  std::uint64_t limit, const std::filesystem::path& package);

// Writes the 22-byte end record of an archive with no entries (libzip writes no such file).
void WriteEmptyZip(const std::filesystem::path& path);

}  // namespace ondrel
