/*
 * Encodes and decodes saved rooms and the additional record by running the field lists of
 * saved_records.h with a writer or a reader visitor over buffers of the fixed sizes. Where the
 * standard library has constexpr strings, static_asserts check the field lists against
 * kSavedRoomSize and kAdditionalSize at compile time.
 */
#include "flow/saves/saved_records.h"

#include "ondrel/record_codec.h"

namespace ondrel::engine {

namespace {

template <class R, class Fields>
constexpr bool LayoutIsExact(Fields fields, std::size_t size) {
    // The field list runs over a default value with a LayoutCheck visitor, whose ok(size) gives
    // the verdict.
    R r{};
    detail::LayoutCheck check;
    fields(check, r);
    return check.ok(size);
}

// The proof needs a standard library with constexpr strings (the web build's has none).
#if __cpp_lib_constexpr_string >= 201907L
static_assert(LayoutIsExact<troom>(
    [](auto& v, auto& r) constexpr { SavedRoomFields(v, r); }, kSavedRoomSize));
static_assert(LayoutIsExact<tadditionalrec>(
    [](auto& v, auto& r) constexpr { AdditionalFields(v, r); }, kAdditionalSize));
#endif

}  // namespace

std::vector<uint8_t> EncodeSavedRoom(const troom& room) {
    std::vector<uint8_t> out(kSavedRoomSize);
    detail::RecordWriter writer(out.data());
    SavedRoomFields(writer, room);
    return out;
}

void DecodeSavedRoom(std::span<const uint8_t> bytes, troom& room) {
    detail::RecordReader reader(bytes.data());
    SavedRoomFields(reader, room);
}

std::vector<uint8_t> EncodeAdditional(const tadditionalrec& rec) {
    std::vector<uint8_t> out(kAdditionalSize);
    detail::RecordWriter writer(out.data());
    AdditionalFields(writer, rec);
    return out;
}

tadditionalrec DecodeAdditional(std::span<const uint8_t> bytes) {
    tadditionalrec rec;
    detail::RecordReader reader(bytes.data());
    AdditionalFields(reader, rec);
    return rec;
}

}  // namespace ondrel::engine
