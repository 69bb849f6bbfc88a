#include "export_libraries.h"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string_view>

#include "ondrel/errors.h"
#include "run_program.h"

namespace ondrel::tool {

namespace {

// Library names up to ".so", matched whole, or as a prefix when they end in '*': the short base
// every desktop has, and whose copies must be the system's own (the runtimes match its loader,
// the GL libraries its drivers).
constexpr std::string_view kBaseLibraries[] = {
    // C and C++ runtimes.
    "libc", "libm", "libdl", "libpthread", "librt", "libresolv", "libutil", "libanl", "libmvec",
    "ld-linux-x86-64", "libstdc++", "libgcc_s",
    // The X11 client libraries with what lies under them.
    "libX11", "libX11-xcb", "libxcb", "libXau", "libXdmcp", "libXext", "libbsd", "libmd",
    // GL and EGL, which the system's drivers go with.
    "libGL", "libGLX", "libGLdispatch", "libEGL", "libOpenGL", "libGLESv2"};

}  // namespace

bool IsBaseLibrary(const std::string& soname) {
    const std::string_view stem = std::string_view(soname).substr(0, soname.find(".so"));
    return std::any_of(std::begin(kBaseLibraries), std::end(kBaseLibraries),
                       [&](std::string_view base) {
                           if (base.ends_with('*'))
                               return stem.starts_with(base.substr(0, base.size() - 1));
                           return stem == base;
                       });
}

std::vector<SharedLibrary> ParseLddOutput(const std::string& text, const std::string& program) {
    std::vector<SharedLibrary> libraries;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const std::size_t arrow = line.find(" => ");
        if (arrow == std::string::npos) continue;
        const std::size_t start = line.find_first_not_of(" \t");
        const std::string soname = line.substr(start, arrow - start);
        std::string where = line.substr(arrow + 4);
        if (where.starts_with("not found"))
            throw FormatError(program + ": needs " + soname + ", which ldd cannot find");
        where = where.substr(0, where.rfind(" ("));
        if (!where.empty()) libraries.push_back({soname, where});
    }
    return libraries;
}

std::vector<SharedLibrary> LoadedLibraries(const std::filesystem::path& program) {
    const RunResult r = RunProgram("ldd", {program.string()});
    if (r.status != 0) throw IoError("ldd " + program.string() + " failed");
    return ParseLddOutput(r.output, program.string());
}

}  // namespace ondrel::tool
