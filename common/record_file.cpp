#include "ondrel/record_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "ondrel/atomic_file.h"

namespace ondrel {

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    ReadFileBytes(path, bytes);
    return bytes;
}

void ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw IoError(path + ": cannot open: " + std::strerror(errno));
    // A regular file is read in one piece; whatever lies beyond the size found (a pipe, a file
    // still growing) follows in chunks.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    bytes.resize(ec ? 0 : size);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    if (in.bad()) throw IoError(path + ": read error");
}

void WriteFileBytes(const std::string& path, std::span<const uint8_t> bytes) {
    WriteFileAtomically(path, bytes);
}

}  // namespace ondrel
