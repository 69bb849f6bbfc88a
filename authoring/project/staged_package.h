#pragma once

// The game package as the editor sees it: the file as last saved, with the entries added,
// replaced, deleted and renamed since then kept aside until Save. Every read sees the file and
// those changes together; nothing reaches the file but WriteInto, which Save calls. The changes
// and their bytes live in a folder of their own, rewritten at every change, so that they outlive
// a crash of the editor.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ondrel/keyvalue.h"
#include "ondrel/package.h"
#include "ondrel/picture_set.h"
#include "ondrel/wave_set.h"

namespace ondrel::editor {

class StagedPackage {
  public:
    // No changes yet; `store` is created when missing.
    StagedPackage(std::filesystem::path path, std::filesystem::path store);
    // The changes that an earlier editor left in `store`. Throws FormatError naming the store's
    // list when it is unreadable.
    static std::unique_ptr<StagedPackage> Reopen(std::filesystem::path path,
                                                 std::filesystem::path store);

    const std::filesystem::path& path() const { return file_.path(); }
    // The file on disk, as last saved; SaveGame builds the new one from it.
    const Package& file() const { return file_; }
    Package& file() { return file_; }

    // Reads, as Package's, of the file with the changes.
    std::vector<std::string> EntryNames() const;
    bool HasEntry(const std::string& name) const;
    std::optional<std::vector<uint8_t>> OpenEntry(const std::string& name) const;
    std::vector<uint8_t> ReadEntry(const std::string& name) const;
    std::vector<std::string> ListFolders(const std::string& top) const;
    std::vector<std::string> ExtractEntries(const std::vector<std::string>& patterns,
                                            const std::filesystem::path& target) const;
    PictureSet LoadPictures(const std::string& name) const;
    WaveSet LoadWaves(const std::string& name) const;
    Lines LoadStrings(const std::string& name) const;

    // Changes, kept until Save. An entry given back the bytes or name it has in the file is no
    // longer a change.
    void SaveBytes(std::span<const uint8_t> bytes, const std::string& name);
    void SaveEntries(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries);
    void SavePictures(const PictureSet& set, const std::string& name);
    void SaveWaves(const WaveSet& set, const std::string& name);
    void DeleteEntriesNamed(const std::vector<std::string>& names);
    // One entry, or with both names ending in '\' every entry of the folder. A missing single
    // entry is a FormatError naming it.
    void RenameEntry(const std::string& oldname, const std::string& newname);

    bool HasChanges() const { return !changes_.empty(); }

    // Puts every change into the edit that builds the new package.
    void WriteInto(PackageEdit& edit) const;
    // The edit was committed: the file now holds the changes.
    void Saved();

  private:
    struct Change {
        enum class Kind { kDeleted, kBytes, kFromFile } kind = Kind::kDeleted;
        std::string blob;    // kBytes: file name in the store
        std::string source;  // kFromFile: the entry of the file that it holds
        uint64_t order = 0;  // place among the entries that the file does not hold
    };

    std::optional<std::vector<uint8_t>> BytesOf(const Change& change) const;
    // Entries of the file renamed away and not replaced since: they keep their place.
    std::map<std::string, std::string> RenamedInPlace(const std::set<std::string>& infile) const;
    // The change's content as a change that another name can hold.
    Change Take(const std::string& name);
    void Set(const std::string& name, Change change);
    void Drop(std::map<std::string, Change>::iterator it);
    void WriteList() const;

    Package file_;
    std::filesystem::path store_;
    std::map<std::string, Change> changes_;
    uint64_t next_ = 0;
};

}  // namespace ondrel::editor
