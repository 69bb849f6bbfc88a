#pragma once

// The game package: a zip archive whose entry names use a backslash between folder and file,
// compared byte for byte as stored. Each operation opens the archive, does its work and closes it
// again; a change is written as a new archive renamed over the old one, so the file on disk is
// always complete. Reads share one cached handle that writes invalidate.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ondrel/entry_producer.h"
#include "ondrel/entry_stream.h"
#include "ondrel/keyvalue.h"
#include "ondrel/picture_set.h"
#include "ondrel/record_encoder.h"
#include "ondrel/wave_set.h"

namespace ondrel {

class ZipWriter;

// No entry is read past this many bytes (a zip bomb is refused, naming the entry). The biggest
// record file, objects.dat with 1000 records of 94752 bytes, is 94.8 MB; this is 2.8 times that,
// which leaves room for long music.
inline constexpr std::uint64_t kMaxEntryBytes = std::uint64_t{256} << 20;

// Windows-style wildcard match, case-sensitive: '*' any run, '?' one character; "*.*" matches
// every name, with or without a dot.
bool MatchesPattern(std::string_view name, std::string_view pattern);

// The distinct names that follow top + "\" in `entries`, in order (ListFolders of a list).
std::vector<std::string> FoldersIn(const std::vector<std::string>& entries, const std::string& top);

// The file name an entry is extracted under: its name after the last backslash. A name that does
// not give a plain file name is refused (FormatError naming the entry and `package`).
std::string EntryFileName(const std::string& entry, const std::filesystem::path& package);

// The process's private working folder: created 0700 under the system's temporary folder on first
// use, removed with its contents when the process exits. Ends with a separator.
const std::string& GetTempFolder();

class Package {
  public:
    explicit Package(std::filesystem::path path);
    ~Package();
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Lowers (or raises) the size past which entries are refused; kMaxEntryBytes by default.
    void set_max_entry_bytes(std::uint64_t limit) { max_entry_bytes_ = limit; }

    // Writes an archive with no entries (replacing any file at the path).
    static void CreateEmpty(const std::filesystem::path& path);

    // Entry names in stored order. Throws IoError naming the package when it cannot be read.
    std::vector<std::string> EntryNames() const;
    bool HasEntry(const std::string& name) const;

    // The entry's bytes; nullopt when the package holds no such entry (or no entries at all).
    // Throws FormatError naming the entry when it is corrupt or inflates past kMaxEntryBytes.
    std::optional<std::vector<uint8_t>> OpenEntry(const std::string& name) const;
    // Like OpenEntry, but a missing entry is a FormatError naming it.
    std::vector<uint8_t> ReadEntry(const std::string& name) const;
    // The entry read in pieces, with the same checks; a missing entry is a FormatError naming
    // it. The stream reads the archive as it was when the stream was made.
    EntryStream StreamEntry(const std::string& name) const;

    // Writes every entry matching one of the patterns into `target` under its bare file name,
    // overwriting. Names that would reach outside the target are refused (FormatError).
    // Returns the file names written.
    std::vector<std::string> ExtractEntries(const std::vector<std::string>& patterns,
                                            const std::filesystem::path& target) const;

    // Adds the files `folder`/rel under rel (with '/' turned into '\'), or under the bare file
    // name. In update mode an existing entry is replaced only when the file is newer.
    void AddFiles(const std::filesystem::path& folder, const std::vector<std::string>& relnames,
                  bool withfolders, bool update);

    void DeleteEntries(const std::vector<std::string>& patterns);
    // Deletes the entries of exactly these names (no wildcards).
    void DeleteEntriesNamed(const std::vector<std::string>& names);

    // Distinct names following top + "\" in entry names, in stored order.
    std::vector<std::string> ListFolders(const std::string& top) const;

    void SaveBytes(std::span<const uint8_t> bytes, const std::string& name);
    // Adds or replaces several entries in one edit.
    void SaveEntries(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries);
    void SaveStrings(const Lines& lines, const std::string& name);  // CR LF line ends
    void SavePictures(const PictureSet& set, const std::string& name);
    void SaveWaves(const WaveSet& set, const std::string& name);

    // Renames one entry, or with old and new ending in '\' every entry under that folder.
    void RenameEntry(const std::string& oldname, const std::string& newname);

    // Convenience readers; a missing entry yields an empty set or list.
    PictureSet LoadPictures(const std::string& name) const;
    WaveSet LoadWaves(const std::string& name) const;
    Lines LoadStrings(const std::string& name) const;

  private:
    friend class PackageEdit;
    struct Reader;
    Reader& reader() const;
    void invalidate() const;

    std::filesystem::path path_;
    mutable std::unique_ptr<Reader> reader_;
    std::uint64_t max_entry_bytes_ = kMaxEntryBytes;
};

// Changes to one package written together: they gather in a new archive beside the package, which
// Commit renames over it. Until then, and whenever a step fails, the package stays byte for byte
// as it was; a failure is an IoError naming the package and the reason. The operations are those
// of Package, which makes one edit per call.
class PackageEdit {
  public:
    enum class Start { kFromPackage, kEmpty };
    explicit PackageEdit(Package& package, Start start = Start::kFromPackage);
    ~PackageEdit();
    PackageEdit(const PackageEdit&) = delete;
    PackageEdit& operator=(const PackageEdit&) = delete;

    // Files are read when the edit is committed.
    void AddFiles(const std::filesystem::path& folder, const std::vector<std::string>& relnames,
                  bool withfolders, bool update);
    void DeleteEntries(const std::vector<std::string>& patterns);
    void DeleteEntriesNamed(const std::vector<std::string>& names);
    void SaveBytes(std::vector<uint8_t> bytes, const std::string& name);
    // `count` records of `size` bytes, each encoded as the entry is written (see
    // ZipWriter::StreamRecords): the same bytes as SaveBytes of them all, without holding them.
    void SaveRecords(std::size_t count, std::size_t size, RecordEncoder encode,
                     const std::string& name);
    // Bytes made by `produce` only as the entry is written, into a buffer the edit reuses (see
    // ZipWriter::StreamProduced), so many large entries are never held at once. Commit throws
    // what `produce` threw.
    void SaveProduced(EntryProducer produce, const std::string& name);
    void SaveStrings(const Lines& lines, const std::string& name);
    void SavePictures(const PictureSet& set, const std::string& name);
    void SaveWaves(const WaveSet& set, const std::string& name);
    void RenameEntry(const std::string& oldname, const std::string& newname);

    void Commit();

  private:
    Package& package_;
    std::unique_ptr<ZipWriter> writer_;
};

}  // namespace ondrel
