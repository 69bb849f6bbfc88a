#pragma once

// Changes to a package's archive that no well-behaved writer makes, for the hostile-input tests.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ondrel::test {

// Adds (or replaces) an entry of `bytes` zero bytes, deflated. The zeros are streamed, so a
// bomb of hundreds of megabytes costs a fraction of a megabyte on disk and in memory.
void AddZeroEntry(const std::filesystem::path& package, const std::string& name,
                  std::uint64_t bytes);

// Adds (or replaces) an entry whose name is stored byte for byte without the UTF-8 flag, as zip
// tools that write Latin-1 names store it.
void AddEntryNamedRaw(const std::filesystem::path& package, const std::string& name,
                      const std::vector<std::uint8_t>& bytes);

// Rewrites the uncompressed size recorded for the entry, in its local header and in the central
// directory, leaving its data as it is.
void SetDeclaredSize(const std::filesystem::path& package, const std::string& name,
                     std::uint32_t size);

// Gives the entry another name of the same length, in its local header and in the central
// directory, as no writer that refuses two entries of one name would.
void RenameEntryInPlace(const std::filesystem::path& package, const std::string& name,
                        const std::string& newname);

}  // namespace ondrel::test
