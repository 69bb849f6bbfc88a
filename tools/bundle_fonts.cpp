/*
 * Resolves the sans and mono fonts a bundle ships to files in the system's DejaVu folder, in that
 * order, and throws IoError at the first one that is not a regular file.
 */
#include "bundle_fonts.h"

#include "ondrel/bundled_fonts.h"
#include "ondrel/errors.h"

namespace ondrel::tool {

std::vector<std::filesystem::path> BundledFontFiles() {
    std::vector<std::filesystem::path> files;
    for (const char* name : {kBundledSansFont, kBundledMonoFont}) {
        const std::filesystem::path file = std::filesystem::path(kSystemDejaVuFolder) / name;
        if (!std::filesystem::is_regular_file(file))
            throw IoError(file.string() + ": missing; the game's bundle ships it (Debian package " +
                          kDejaVuPackage + ")");
        files.push_back(file);
    }
    return files;
}

}  // namespace ondrel::tool
