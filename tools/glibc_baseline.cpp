/*
 * Reads the GNU version-needs sections of 64-bit little-endian ELF files straight from their bytes
 * and collects the GLIBC_ symbol versions they require. GlibcBaseline then keeps the highest of
 * these across a set of files. Every header and table entry is read through At, which checks
 * bounds before copying, so a truncated or corrupt file raises FormatError instead of reading past
 * the buffer. Versions are compared numerically, part by part, through Parts, not as strings.
 */
#include "glibc_baseline.h"

#include <elf.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "ondrel/errors.h"
#include "ondrel/record_file.h"

namespace ondrel::tool {

namespace {

template <typename T>
T At(std::span<const uint8_t> bytes, uint64_t offset, const std::string& what) {
    // Comparing the remaining size, rather than offset + sizeof(T), keeps a huge offset from the
    // file from overflowing the check.
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T))
        throw FormatError(what + ": its ELF tables run past its end");
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// "2.36" gives {2, 36}; atoi turns a non-numeric part into 0. Vectors compare element by element,
// so "2.9" < "2.36" because 9 < 36, and "2.3" < "2.3.1" because the shorter one is a prefix.
std::vector<int> Parts(const std::string& version) {
    std::vector<int> parts;
    std::istringstream in(version);
    for (std::string part; std::getline(in, part, '.');) parts.push_back(std::atoi(part.c_str()));
    return parts;
}

}  // namespace

std::vector<std::string> NeededGlibcVersions(std::span<const uint8_t> elf,
                                             const std::string& what) {
    const auto header = At<Elf64_Ehdr>(elf, 0, what);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB)
        throw FormatError(what + ": not a 64-bit little-endian ELF file");
    std::vector<std::string> versions;
    for (unsigned i = 0; i < header.e_shnum; ++i) {
        const auto section =
            At<Elf64_Shdr>(elf, header.e_shoff + uint64_t{i} * sizeof(Elf64_Shdr), what);
        if (section.sh_type != SHT_GNU_verneed) continue;
        // sh_link of the version-needs section names the string table that holds the version
        // names.
        const auto strings =
            At<Elf64_Shdr>(elf, header.e_shoff + section.sh_link * sizeof(Elf64_Shdr), what);
        // sh_info counts the Verneed entries. Each entry and each of its Vernaux records points to
        // the next by a byte offset from itself, and a zero offset ends its chain.
        uint64_t need = section.sh_offset;
        for (unsigned n = 0; n < section.sh_info; ++n) {
            const auto entry = At<Elf64_Verneed>(elf, need, what);
            uint64_t aux = need + entry.vn_aux;
            for (unsigned a = 0; a < entry.vn_cnt; ++a) {
                const auto version = At<Elf64_Vernaux>(elf, aux, what);
                const uint64_t name = strings.sh_offset + version.vna_name;
                if (name >= elf.size()) throw FormatError(what + ": a version name lies past its end");
                const char* text = reinterpret_cast<const char*>(elf.data() + name);
                // strnlen stops at the file's end, so a name with no terminating zero near the end
                // is cut there rather than overrun.
                const std::string label(text, strnlen(text, elf.size() - name));
                // A digit must follow GLIBC_, so labels such as GLIBC_PRIVATE are not taken as
                // versions.
                if (label.starts_with("GLIBC_") && label.size() > 6 && std::isdigit(static_cast<unsigned char>(label[6])))
                    versions.push_back(label.substr(6));
                if (version.vna_next == 0) break;  // the last one
                aux += version.vna_next;
            }
            if (entry.vn_next == 0) break;
            need += entry.vn_next;
        }
    }
    return versions;
}

bool OlderVersion(const std::string& a, const std::string& b) {
    return Parts(a) < Parts(b);
}

// One ELF file that cannot be read or parsed aborts the whole baseline with its error. The same
// version needed by several files changes nothing, and with no versions at all the result stays
// empty.
std::string GlibcBaseline(const std::vector<std::filesystem::path>& files) {
    std::string baseline;
    for (const std::filesystem::path& file : files)
        for (const std::string& v : NeededGlibcVersions(ReadFileBytes(file.string()), file.string()))
            if (baseline.empty() || OlderVersion(baseline, v)) baseline = v;
    return baseline;
}

}  // namespace ondrel::tool
