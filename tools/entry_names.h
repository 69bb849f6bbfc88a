#pragma once

// The entry names a package may hold so that unpack can write each as a file of its own below a
// folder and pack reads it back as the same entry.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace ondrel::tool {

// The places entries take below the unpacked folder, so that no two need one place.
class EntryPlaces {
  public:
    // Takes `entry`'s place, or throws FormatError naming it when it cannot be a file below the
    // folder: a part that is no file name, starts with a dot or is too long, a name kept for the
    // files unpack writes, a place inside a set's folder, or one an entry added before needs.
    void Add(const std::string& entry);

  private:
    std::set<std::filesystem::path> files_, folders_;
};

// Every name of a package that is about to be unpacked, checked before anything is written.
void CheckEntryNames(const std::vector<std::string>& entries);

// `entry` as a new name beside the package's `present` ones (the one it replaces may be among
// them): on top of what unpack needs, a name is relative, uses '\' between folder and file and
// holds no control character. Problems of the present names are not the new one's.
void CheckAddedEntryName(const std::vector<std::string>& present, const std::string& entry);

}  // namespace ondrel::tool
