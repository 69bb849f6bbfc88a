#pragma once

#include <filesystem>
#include <ostream>

#include "ondrel/package.h"

namespace ondrel::tool {

// The list of entry names, in stored order, that unpack writes beside the files.
inline constexpr const char* kEntryList = "package.json";

// Writes the package as files a person can read and diff into `folder` (new or empty): one JSON
// file per record file, picture and wave sets as folders, every other entry as it is, and the
// entry list. An entry that cannot be read as what its name says is written as it is, with a
// line on `notes`, as is a slot whose bytes its JSON does not hold in full.
void UnpackPackage(const Package& package, const std::filesystem::path& folder,
                   std::ostream& notes);

// Builds the package `target` from a folder written above: every value is checked (FormatError
// naming the file, slot and field of one that does not fit) while the package is written beside
// `target`, one entry at a time, and renamed into place only when whole, so a refusal leaves the
// target as it was and nothing beside it.
void PackFolder(const std::filesystem::path& folder, const std::filesystem::path& target);

}  // namespace ondrel::tool
