#pragma once

// Thin ownership and error handling over libzip for the package operations.

#include <zip.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ondrel/entry_producer.h"
#include "ondrel/record_encoder.h"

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

// A new archive built beside the package under a temporary name, starting from a copy of the
// package's entries (or from none), and renamed over the package on commit(): nothing reaches the
// package before then, and a writer destroyed without commit leaves it as it was.
class ZipWriter {
  public:
    ZipWriter(const std::filesystem::path& path, bool keepentries);
    ~ZipWriter();
    // Refuses what CheckTarget refuses at `path`, with room for libzip's name beside ours. The
    // constructor checks first; a caller that reads the old archive before calls it earlier, as
    // opening a FIFO to read it would wait for a writer.
    static void CheckWritable(const std::filesystem::path& path);
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    zip_t* get() const { return zip_; }
    // A source over bytes the writer keeps until it is done.
    zip_source_t* KeepBytes(std::vector<uint8_t> bytes);
    // A source of `count` records of `size` bytes for the entry `name`, each encoded when the
    // archive is written into one reused buffer, so a large table is never held whole. An
    // exception from `encode` fails commit() with the entry named.
    zip_source_t* StreamRecords(std::size_t count, std::size_t size, RecordEncoder encode,
                                const std::string& name);
    // A source whose bytes `produce` makes when the archive is written, into one buffer shared by
    // all such sources: entries made this way are held one at a time. An exception from
    // `produce` fails commit() with that exception.
    zip_source_t* StreamProduced(EntryProducer produce);
    // Writes the archive, every entry marked as made on MS-DOS, and renames it into place; an
    // archive left without entries is written as an empty one.
    void commit();
    // Throws IoError naming the package, what failed and libzip's reason.
    [[noreturn]] void fail(const std::string& what) const;

  private:
    void CopyEntries(zip_t* from);
    void MarkMadeOnDos();

    std::filesystem::path path_, temp_;
    std::unique_ptr<ZipReader> old_;  // copied entries read from it until commit
    zip_t* zip_ = nullptr;
    std::deque<std::vector<uint8_t>> kept_;
    class RecordSource;
    std::deque<std::unique_ptr<RecordSource>> streams_;
    class ProducedSource;
    std::deque<std::unique_ptr<ProducedSource>> produced_sources_;
    std::vector<uint8_t> produced_;  // the bytes ProducedSource `produced_by_` made last
    const ProducedSource* produced_by_ = nullptr;
};

struct ZipEntry {
    zip_uint64_t index;
    std::string name;  // byte for byte as stored
};

// The entries in stored order; deleted ones are left out.
std::vector<ZipEntry> ZipEntries(zip_t* zip);

// Index of the entry named exactly `name`, or -1.
zip_int64_t ZipLocate(zip_t* zip, const std::string& name);

// One entry read front to back; it keeps the archive open until it is destroyed. An entry larger
// than `limit`, one that inflates past its declared size or ends before it, and one that fails to
// decompress or to match its checksum are FormatErrors naming it and `package`.
class ZipEntryReader {
  public:
    ZipEntryReader(std::shared_ptr<const ZipReader> archive, zip_uint64_t index, std::string name,
                   std::uint64_t limit, std::filesystem::path package);
    ~ZipEntryReader();
    ZipEntryReader(const ZipEntryReader&) = delete;
    ZipEntryReader& operator=(const ZipEntryReader&) = delete;

    std::uint64_t size() const { return size_; }  // as declared, within the limit
    // Fills `out` with the next bytes.
    void Read(std::span<uint8_t> out);
    // Checks that nothing follows the declared size; the checksum is tested on the way.
    void Finish();

  private:
    [[noreturn]] void Fail(const std::string& problem) const;

    std::shared_ptr<const ZipReader> archive_;
    zip_file_t* file_ = nullptr;
    std::string name_;
    std::filesystem::path package_;
    std::uint64_t size_ = 0, done_ = 0;
};

// The entry's bytes, with the reader's checks.
std::vector<uint8_t> ReadZipEntry(std::shared_ptr<const ZipReader> archive, zip_uint64_t index,
                                  const std::string& name, std::uint64_t limit,
                                  const std::filesystem::path& package);

// Writes the 22-byte end record of an archive with no entries (libzip writes no such file).
void WriteEmptyZip(const std::filesystem::path& path);

}  // namespace ondrel
