/*
 * Implements the checked little-endian reader and writer and the header shared by the stored sets.
 * Every ByteReader read compares its size with remaining() first and otherwise throws through
 * fail, which names the entry and the offset reached, so pos_ never passes the end. ByteWriter
 * appends to one vector; WriteSetHeader and ReadSetHeader must agree on the magic, version, flags
 * and a u32 count.
 */
#include "ondrel/byte_stream.h"

#include <limits>
#include <stdexcept>

#include "ondrel/errors.h"

namespace ondrel {

namespace {
// The only version WriteSetHeader writes and ReadSetHeader accepts.
constexpr uint16_t kSetVersion = 1;
}

// For a short read pos_ has not yet moved, so the offset given is where the field would have
// started.
void ByteReader::fail(std::string_view problem) const {
    throw FormatError(entry_ + ": " + std::string(problem) + " at byte " + std::to_string(pos_));
}

// Assembles count bytes lowest first: the bytes 0x34 0x12 give 0x1234.
uint32_t ByteReader::little(int count, std::string_view field) {
    if (remaining() < static_cast<std::size_t>(count)) fail("truncated " + std::string(field));
    uint32_t v = 0;
    for (int i = 0; i < count; ++i) v |= uint32_t{bytes_[pos_ + i]} << (8 * i);
    pos_ += count;
    return v;
}

uint8_t ByteReader::u8(std::string_view field) {
    return static_cast<uint8_t>(little(1, field));
}
uint16_t ByteReader::u16(std::string_view field) {
    return static_cast<uint16_t>(little(2, field));
}
uint32_t ByteReader::u32(std::string_view field) {
    return little(4, field);
}

// Returns a view into the input rather than a copy, valid only while the bytes given to the
// constructor live.
std::span<const uint8_t> ByteReader::bytes(std::size_t count, std::string_view field) {
    if (remaining() < count)
        fail(std::string(field) + " of " + std::to_string(count) + " bytes runs past the end");
    std::span<const uint8_t> out = bytes_.subspan(pos_, count);
    pos_ += count;
    return out;
}

std::string ByteReader::text(std::size_t count, std::string_view field) {
    std::span<const uint8_t> b = bytes(count, field);
    return std::string(b.begin(), b.end());
}

// pos_ moves past the magic only when all of it matches.
void ByteReader::expect(std::string_view magic) {
    if (remaining() < magic.size() ||
        std::string_view(reinterpret_cast<const char*>(bytes_.data() + pos_), magic.size()) !=
            magic)
        fail("not a set (expected \"" + std::string(magic) + "\")");
    pos_ += magic.size();
}

void ByteReader::expect_end() {
    if (remaining() != 0) fail(std::to_string(remaining()) + " bytes after the last item");
}

void ByteWriter::text16(std::string_view text) {
    if (text.size() > std::numeric_limits<uint16_t>::max())
        throw std::length_error("name too long for a set: " + std::string(text.substr(0, 64)));
    u16(static_cast<uint16_t>(text.size()));
    raw(text);
}

void ByteWriter::bytes32(std::span<const uint8_t> bytes) {
    if (bytes.size() > std::numeric_limits<uint32_t>::max())
        throw std::length_error("item too large for a set");
    u32(static_cast<uint32_t>(bytes.size()));
    out_.insert(out_.end(), bytes.begin(), bytes.end());
}

void WriteSetHeader(ByteWriter& out, std::string_view magic, std::size_t count) {
    if (count > std::numeric_limits<uint32_t>::max()) throw std::length_error("too many items");
    out.raw(magic);
    out.u16(kSetVersion);
    out.u16(0);
    out.u32(static_cast<uint32_t>(count));
}

uint32_t ReadSetHeader(ByteReader& in, std::string_view magic, std::size_t min_item_bytes) {
    in.expect(magic);
    uint16_t version = in.u16("version");
    if (version != kSetVersion) in.fail("unknown version " + std::to_string(version));
    uint16_t flags = in.u16("flags");
    if (flags != 0) in.fail("unknown flags " + std::to_string(flags));
    uint32_t count = in.u32("item count");
    // Dividing instead of multiplying cannot overflow: with 100 bytes left and items of at least 8
    // bytes, a count of 12 passes and 13 fails. min_item_bytes must not be zero.
    if (count > in.remaining() / min_item_bytes)
        in.fail("item count " + std::to_string(count) + " exceeds the data");
    return count;
}

}  // namespace ondrel
