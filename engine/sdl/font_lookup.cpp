#include "sdl/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

namespace ondrel::engine {

namespace {

// Faces the games name, and the generic family to fall back on when they are not installed.
const char* GenericFamily(std::string family) {
    std::transform(family.begin(), family.end(), family.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return family.find("console") != std::string::npos || family.find("mono") != std::string::npos
               ? "monospace"
               : "sans-serif";
}

}  // namespace

std::string FindFontFile(const std::string& family) {
    if (!FcInit()) return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(GenericFamily(family)));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string path;
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        path = reinterpret_cast<const char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
}

void ReleaseFontLookup() { FcFini(); }

}  // namespace ondrel::engine
