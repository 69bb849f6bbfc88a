/*
 * Finds a font file for a family name: fontconfig is asked for the family with its generic family
 * behind it, and its match is taken only if one of the match's family names equals the one asked
 * for, case ignored. Otherwise the bundled sans or mono face is used when its file exists, and
 * fontconfig's substitute last.
 */
#include "sdl/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

#include "ondrel/bundled_fonts.h"

namespace ondrel::engine {

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Any family containing "console" or "mono", in any case, counts as monospace.
bool IsMonospace(const std::string& family) {
    const std::string lower = Lower(family);
    return lower.find("console") != std::string::npos || lower.find("mono") != std::string::npos;
}

// Faces the games name, and the generic family to fall back on when they are not installed.
const char* GenericFamily(const std::string& family) {
    return IsMonospace(family) ? "monospace" : "sans-serif";
}

struct Match {
    std::string file;
    bool named = false;  // the face is the one asked for, not a stand-in
};

Match InstalledFace(const std::string& family) {
    // Without fontconfig the match is empty, so FindFontFile falls to the bundled face or an empty
    // name.
    if (!FcInit()) return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(GenericFamily(family)));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    Match found;
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        found.file = reinterpret_cast<const char*>(file);
        FcChar8* name = nullptr;
        // A match can list several family names; any one equal to the asked name counts.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
            found.named |= Lower(reinterpret_cast<const char*>(name)) == Lower(family);
    }
    // The file string belongs to the match, so it is copied into found before the match is
    // destroyed.
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return found;
}

}  // namespace

std::string FindFontFile(const std::string& family, const std::filesystem::path& bundled) {
    const Match installed = InstalledFace(family);
    if (installed.named) return installed.file;
    const std::filesystem::path own =
        bundled / (IsMonospace(family) ? kBundledMonoFont : kBundledSansFont);
    std::error_code ec;
    if (!bundled.empty() && std::filesystem::is_regular_file(own, ec)) return own.string();
    return installed.file;
}

void ReleaseFontLookup() { FcFini(); }

}  // namespace ondrel::engine
