#pragma once

// A package entry read front to back in pieces, so a large record file is decoded without
// holding all its bytes at once. The checks of reading an entry whole apply: the declared size
// within the package's limit, no more and no fewer bytes than declared, the checksum.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace ondrel {

class ZipEntryReader;

class EntryStream {
  public:
    explicit EntryStream(std::unique_ptr<ZipEntryReader> reader);
    ~EntryStream();
    EntryStream(EntryStream&&) noexcept;
    EntryStream& operator=(EntryStream&&) noexcept;

    // The size the entry declares.
    std::uint64_t size() const;
    // The next `count` bytes, valid until the next call. FormatError naming the entry when it
    // ends first or fails to inflate.
    std::span<const uint8_t> Next(std::size_t count);
    // FormatError when the entry holds more than it declares or fails its checksum.
    void Finish();

  private:
    std::unique_ptr<ZipEntryReader> reader_;
    std::vector<uint8_t> buffer_;
};

// The same reading over bytes already in memory.
class SpanStream {
  public:
    explicit SpanStream(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    std::uint64_t size() const { return bytes_.size(); }
    // Callers ask for no more than size() in all.
    std::span<const uint8_t> Next(std::size_t count) {
        std::span<const uint8_t> piece = bytes_.subspan(at_, count);
        at_ += count;
        return piece;
    }
    void Finish() {}

  private:
    std::span<const uint8_t> bytes_;
    std::size_t at_ = 0;
};

}  // namespace ondrel
