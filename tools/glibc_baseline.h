#pragma once

// The oldest C library that can load a set of programs and libraries: the highest GLIBC_x.y
// symbol version their ELF files ask for.

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace ondrel::tool {

// The GLIBC_ versions one ELF file needs, as "2.34"; FormatError naming `what` for a file that
// is no 64-bit little-endian ELF or whose version table runs past its end.
std::vector<std::string> NeededGlibcVersions(std::span<const uint8_t> elf, const std::string& what);

// The highest version every file together needs ("2.36"); empty when none asks for one.
std::string GlibcBaseline(const std::vector<std::filesystem::path>& files);

// Whether version `a` ("2.9") is older than `b` ("2.36").
bool OlderVersion(const std::string& a, const std::string& b);

}  // namespace ondrel::tool
