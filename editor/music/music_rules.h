#pragma once

// The music window's rules that need no widget.

#include <cstdint>
#include <string>

namespace ondrel::editor {

// A play position as minutes ":" seconds, each at least two digits: 125000 ms reads "02:05",
// 6000000 ms "100:00".
std::string MusicTime(int64_t milliseconds);

// Where a music entry's file lives in the working folder: "music/" + file name.
std::string MusicFilePath(const std::string& workfolder, const std::string& filename);

}  // namespace ondrel::editor
