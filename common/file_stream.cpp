/*
 * Reads a file front to back through one ifstream into one reused buffer, with the size taken from
 * the file system when it opens.
 */
#include "ondrel/file_stream.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "ondrel/errors.h"

namespace ondrel {

FileStream::FileStream(const std::string& path) : path_(path), in_(path, std::ios::binary) {
    if (!in_) throw IoError(path + ": cannot open: " + std::strerror(errno));
    std::error_code ec;
    size_ = std::filesystem::file_size(path, ec);
    if (ec) throw IoError(path + ": cannot read its size: " + ec.message());
}

std::span<const uint8_t> FileStream::Next(std::size_t count) {
    buffer_.resize(count);
    in_.read(reinterpret_cast<char*>(buffer_.data()), static_cast<std::streamsize>(count));
    // Any short read throws; bad() tells a device failure apart from the file simply ending early.
    if (static_cast<std::size_t>(in_.gcount()) != count)
        throw IoError(path_ + (in_.bad() ? ": read error" : ": ends before its size"));
    return buffer_;
}

}  // namespace ondrel
