#pragma once

#include <filesystem>
#include <string>

namespace ondrel::engine {

// The file of the installed face named `family`. When the system lacks it, the bundled face of
// its generic family (sans or mono) in `bundled` (ondrel/bundled_fonts.h), when there is one,
// else the installed face fontconfig puts in its place; empty when neither is there.
std::string FindFontFile(const std::string& family, const std::filesystem::path& bundled);

// Frees what fontconfig keeps between look-ups.
void ReleaseFontLookup();

}  // namespace ondrel::engine
