#pragma once

// The copyright and licence texts a game bundle carries in licenses/: one for every library in
// lib/ and every font, from the Debian package that owns the file, and Ondrel's own for the
// player.

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace ondrel::tool {

struct ShippedFile {
    std::filesystem::path inbundle;  // "lib/libSDL2-2.0.so.0"
    std::filesystem::path source;    // the author's file it was copied from
    bool ours = false;               // Ondrel's own work: the player and what the build makes
};

// The Debian package that owns each path (dpkg's view; "/lib/..." and "/usr/lib/..." alike),
// without its architecture. Paths no package owns are left out.
std::map<std::filesystem::path, std::string> OwningPackages(
    const std::vector<std::filesystem::path>& paths);

// The GPL licences (not the LGPL) a package's copyright file puts its files under as a whole
// (the "Files: *" group of a machine-readable file; a mention in words of any other), as they
// appear ("GPL-2+"); empty when there is none.
std::vector<std::string> GplLicences(const std::string& copyright);

// Writes BUNDLE/licenses/: PACKAGE.txt (the package's /usr/share/doc/PACKAGE/copyright) for
// each package that owns a shipped file, ondrel.txt for ours, and index.txt with a line
// "FILE PACKAGE" for every shipped file. Warns on `out` of each file whose package names the
// GPL. IoError naming the file when no package owns it or its copyright is missing.
void WriteLicenses(const std::filesystem::path& bundle, const std::vector<ShippedFile>& files,
                   std::ostream& out);

}  // namespace ondrel::tool
