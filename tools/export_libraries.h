#pragma once

// Which shared libraries a game bundle carries: those the player loads that a desktop system
// does not bring itself.

#include <filesystem>
#include <string>
#include <vector>

namespace ondrel::tool {

struct SharedLibrary {
    std::string soname;          // the name the program asks for: "libSDL2-2.0.so.0"
    std::filesystem::path path;  // where the system's loader found it
};

// Every library in `ldd` output, in its order; FormatError naming `program` and the library
// when one is "not found". Lines without a file (the vDSO, the loader) are left out.
std::vector<SharedLibrary> ParseLddOutput(const std::string& text, const std::string& program);

// The libraries `program` loads, by running ldd on it.
std::vector<SharedLibrary> LoadedLibraries(const std::filesystem::path& program);

// Whether the library comes from the system: the C and C++ runtimes, the X11 client libraries
// and GL/EGL. Everything else the player loads goes into the bundle.
bool IsBaseLibrary(const std::string& soname);

}  // namespace ondrel::tool
