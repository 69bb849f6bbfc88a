#pragma once

// prefs.dat and inv.dat hold one record; the player reads the first and nothing after it
// (ReadFirstRecord). The tools that read them the same way warn of the rest in these words.

#include <cstddef>
#include <string>

namespace ondrel {

// A warning naming `file` of `size` bytes when more than its first record of `record` bytes is
// there; empty when nothing follows.
std::string UnreadRecordsNote(std::size_t size, std::size_t record, const std::string& file);

}  // namespace ondrel
