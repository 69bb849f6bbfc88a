#pragma once

// Little-endian reading and writing for the stored sets. The reader checks every read against the
// bytes that remain and reports a short or lying input as a FormatError starting with the entry.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ondrel {

class ByteReader {
  public:
    ByteReader(std::span<const uint8_t> bytes, const std::string& entry)
        : bytes_(bytes), entry_(entry) {}

    std::size_t remaining() const { return bytes_.size() - pos_; }

    uint8_t u8(std::string_view field);
    uint16_t u16(std::string_view field);
    uint32_t u32(std::string_view field);
    int32_t i32(std::string_view field) { return static_cast<int32_t>(u32(field)); }
    std::span<const uint8_t> bytes(std::size_t count, std::string_view field);
    std::string text(std::size_t count, std::string_view field);

    // Throws when the input holds anything other than `magic` here.
    void expect(std::string_view magic);
    // Throws when bytes are left over after the last item.
    void expect_end();
    [[noreturn]] void fail(std::string_view problem) const;

  private:
    uint32_t little(int count, std::string_view field);

    std::span<const uint8_t> bytes_;
    std::string entry_;
    std::size_t pos_ = 0;
};

class ByteWriter {
  public:
    void u8(uint8_t v) { out_.push_back(v); }
    void u16(uint16_t v) { little(v, 2); }
    void u32(uint32_t v) { little(v, 4); }
    void i32(int32_t v) { little(static_cast<uint32_t>(v), 4); }
    void raw(std::string_view text) { out_.insert(out_.end(), text.begin(), text.end()); }
    // A u16 length, then the text; throws std::length_error when it does not fit.
    void text16(std::string_view text);
    // A u32 length, then the bytes; throws std::length_error when they do not fit.
    void bytes32(std::span<const uint8_t> bytes);

    std::vector<uint8_t> take() { return std::move(out_); }

  private:
    void little(uint32_t v, int count) {
        for (int i = 0; i < count; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    std::vector<uint8_t> out_;
};

// The header shared by the stored sets: magic, u16 version 1, u16 flags 0, u32 item count.
void WriteSetHeader(ByteWriter& out, std::string_view magic, std::size_t count);
// Returns the item count after checking that `count` items of at least `min_item_bytes` each can
// fit in what remains, so a lying count fails before any item is read.
uint32_t ReadSetHeader(ByteReader& in, std::string_view magic, std::size_t min_item_bytes);

}  // namespace ondrel
