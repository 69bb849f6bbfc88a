#pragma once

// A file's bytes read front to back in pieces, as the record tables take them, so a large table
// file is never held whole. Errors name the path.

#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace ondrel {

class FileStream {
  public:
    // IoError when the file cannot be opened.
    explicit FileStream(const std::string& path);

    // The file's size when opened.
    std::uint64_t size() const { return size_; }
    // The next `count` bytes, valid until the next call. IoError when the file ends first.
    std::span<const uint8_t> Next(std::size_t count);
    void Finish() {}

  private:
    std::string path_;
    std::ifstream in_;
    std::uint64_t size_ = 0;
    std::vector<uint8_t> buffer_;
};

}  // namespace ondrel
