#include "bundle_licenses.h"

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "ondrel/atomic_file.h"
#include "ondrel/errors.h"
#include "run_program.h"

namespace ondrel::tool {

namespace fs = std::filesystem;

namespace {

constexpr const char* kOurLicence =
    "Ondrel's player (bin/engine) and lib/libfluidsynth.so.3, a stand-in that answers the sound\n"
    "mixer's MIDI calls with failures (the game's MIDI music comes rendered to waves):\n"
    "\n"
    "MIT License\n"
    "\n"
    "Copyright (c) the Ondrel authors\n"
    "\n"
    "Permission is hereby granted, free of charge, to any person obtaining a copy of this\n"
    "software and associated documentation files (the \"Software\"), to deal in the Software\n"
    "without restriction, including without limitation the rights to use, copy, modify, merge,\n"
    "publish, distribute, sublicense, and/or sell copies of the Software, and to permit persons\n"
    "to whom the Software is furnished to do so, subject to the following conditions:\n"
    "\n"
    "The above copyright notice and this permission notice shall be included in all copies or\n"
    "substantial portions of the Software.\n"
    "\n"
    "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED,\n"
    "INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR\n"
    "PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE\n"
    "FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR\n"
    "OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER\n"
    "DEALINGS IN THE SOFTWARE.\n";

// The names dpkg may know a file by: as given, through /usr (merged /usr), and resolved.
std::vector<fs::path> Aliases(const fs::path& file) {
    // For "/lib/libfoo.so.1" the list is that path, then "/usr/lib/libfoo.so.1", then the
    // link-resolved path when it differs; a path that cannot be resolved simply gets no third
    // name.
    std::vector<fs::path> names = {file};
    const std::string text = file.string();
    if (text.starts_with("/lib") || text.starts_with("/bin")) names.push_back("/usr" + text);
    std::error_code ec;
    const fs::path real = fs::canonical(file, ec);
    if (!ec && real != file) names.push_back(real);
    return names;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
    WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    // The mode is set to rw-r--r-- after the write so every user can read the licence texts in the
    // bundle, whatever mode the file was created with.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
}

}  // namespace

std::map<fs::path, std::string> OwningPackages(const std::vector<fs::path>& paths) {
    std::vector<std::string> args = {"-S"};
    for (const fs::path& p : paths)
        for (const fs::path& alias : Aliases(p)) args.push_back(alias.string());
    // Exits 1 when any path is not found, complaining of each; the lines of those found are
    // there all the same.
    args.insert(args.begin(), {"-c", "exec dpkg-query \"$@\" 2>/dev/null", "sh"});
    // This runs sh -c 'exec dpkg-query "$@" 2>/dev/null' sh -S PATH...: "sh" becomes $0 and the
    // paths arrive as positional parameters, so the shell never parses their text. dpkg-query's
    // complaints are discarded and its exit status is not looked at.
    const RunResult r = RunProgram("sh", args);
    std::map<fs::path, std::string> owners;
    std::istringstream in(r.output);
    for (std::string line; std::getline(in, line);) {
        // A line reads like "libfoo1:amd64: /usr/lib/libfoo.so.1". The path starts after ": ", and
        // the package name is cut at the first ':' or ','. That drops the architecture and, when
        // several packages share a path ("a, b: /path"), keeps the first. Diversion lines are
        // skipped.
        const std::size_t sep = line.find(": /");
        if (sep == std::string::npos || line.starts_with("diversion ")) continue;
        std::string package = line.substr(0, line.find_first_of(":,"));
        owners[line.substr(sep + 2)] = package;
    }
    std::map<fs::path, std::string> found;
    // Maps owners back onto the requested paths: the first alias dpkg knows, in Aliases' order,
    // gives the package, and a path none of whose aliases is known stays absent.
    for (const fs::path& p : paths)
        for (const fs::path& alias : Aliases(p))
            if (auto it = owners.find(alias); it != owners.end() && !found.contains(p))
                found[p] = it->second;
    return found;
}

std::vector<std::string> GplLicences(const std::string& copyright) {
    std::set<std::string> names;
    // Machine-readable copyright files give each group of files a "License:" line; the group
    // "Files: *" is what the package's files are under unless a later group says otherwise.
    // Of "A or B" the shipper may choose: only when every choice is the GPL is it the GPL.
    static const std::regex gpl(R"((^|[^A-Za-z])(A?GPL[-A-Za-z0-9.+]*))");
    static const std::regex choice(R"( or )");
    bool machine = false, everything = false;
    std::istringstream lines(copyright);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("Files:")) {
            machine = true;
            const std::size_t star = line.find_first_not_of(" \t", 6);
            everything = star != std::string::npos && line.substr(star) == "*";
        } else if (line.starts_with("License:") && everything) {
            const std::string expression = line.substr(8);
            std::set<std::string> found;
            bool free = false;
            for (std::sregex_token_iterator c(expression.begin(), expression.end(), choice, -1), end;
                 c != end; ++c) {
                const std::string alternative = *c;
                std::sregex_iterator g(alternative.begin(), alternative.end(), gpl), none;
                if (g == none) free = true;
                for (; g != none; ++g) found.insert((*g)[2]);
            }
            if (!free) names.insert(found.begin(), found.end());
            everything = false;
        }
    }
    // Others say it in words: the GPL, and not the Lesser or Library GPL beside it.
    if (!machine && copyright.find("GNU General Public License") != std::string::npos &&
        copyright.find("Lesser General Public License") == std::string::npos &&
        copyright.find("Library General Public License") == std::string::npos)
        names.insert("GNU General Public License");
    // The set hands the names back sorted and without duplicates.
    return {names.begin(), names.end()};
}

void WriteLicenses(const fs::path& bundle, const std::vector<ShippedFile>& files,
                   std::ostream& out) {
    fs::create_directories(bundle / "licenses");
    std::vector<fs::path> sources;
    for (const ShippedFile& f : files)
        if (!f.ours) sources.push_back(f.source);
    // A single dpkg-query run covers every file not marked ours.
    const std::map<fs::path, std::string> owners = OwningPackages(sources);

    std::string index;
    std::set<std::string> written;
    for (const ShippedFile& f : files) {
        // All of our files map to "ondrel", so they share one package name in the index and one
        // ondrel.txt.
        std::string package = "ondrel";
        if (!f.ours) {
            const auto owner = owners.find(f.source);
            if (owner == owners.end())
                throw IoError(f.inbundle.string() + ": no Debian package owns " +
                              f.source.string() + ", so its licence is unknown; not exported");
            package = owner->second;
        }
        index += f.inbundle.string() + " " + package + "\n";
        // Every file gets its index line, but a package's licence is written and checked only for
        // its first file.
        if (!written.insert(package).second) continue;
        if (f.ours) {
            WriteText(bundle / "licenses" / "ondrel.txt", kOurLicence);
            continue;
        }
        const fs::path copyright = fs::path("/usr/share/doc") / package / "copyright";
        if (!fs::is_regular_file(copyright))
            throw IoError(f.inbundle.string() + ": " + copyright.string() +
                          " is missing, so its licence cannot be shipped; not exported");
        const std::string text = ReadText(copyright);
        WriteText(bundle / "licenses" / (package + ".txt"), text);
        const std::vector<std::string> gpl = GplLicences(text);
        // A GPL warning names the file, its package and the licences, but it does not stop the
        // export.
        if (gpl.empty()) continue;
        out << "warning: " << f.inbundle.string() << " comes from " << package << ", under";
        for (const std::string& name : gpl) out << " " << name;
        out << ": see licenses/" << package << ".txt\n";
    }
    WriteText(bundle / "licenses" / "index.txt", index);
}

}  // namespace ondrel::tool
