#pragma once

// The font files a game bundle ships (ondrel/bundled_fonts.h), taken from the author's system.

#include <filesystem>
#include <vector>

namespace ondrel::tool {

// The system's DejaVu Sans and DejaVu Sans Mono files; IoError naming the missing file and the
// package that brings it.
std::vector<std::filesystem::path> BundledFontFiles();

}  // namespace ondrel::tool
