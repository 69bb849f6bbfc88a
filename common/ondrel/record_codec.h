#pragma once

// Field-by-field encoding and decoding of the records at their stored offsets.

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "ondrel/records.h"
#include "ondrel/utf8.h"

namespace ondrel {

namespace detail {

class RecordWriter {
  public:
    explicit RecordWriter(uint8_t* out) : out_(out) {}

    void str(std::size_t off, const char*, const std::string& s, std::size_t maxlen) {
        std::string_view cut = CutText(s, maxlen);
        uint8_t* p = out_ + base_ + off;
        p[0] = static_cast<uint8_t>(cut.size());
        std::memcpy(p + 1, cut.data(), cut.size());
        std::memset(p + 1 + cut.size(), 0, maxlen - cut.size());
    }
    void flag(std::size_t off, const char*, bool b) { out_[base_ + off] = b ? 1 : 0; }
    void byte(std::size_t off, const char*, uint8_t b) { out_[base_ + off] = b; }
    void i8(std::size_t off, const char*, int8_t v) { out_[base_ + off] = static_cast<uint8_t>(v); }
    void i16(std::size_t off, const char*, int16_t v) { put(off, static_cast<uint16_t>(v), 2); }
    void i32(std::size_t off, const char*, int32_t v) { put(off, static_cast<uint32_t>(v), 4); }
    template <class S>
    void nested(std::size_t off, const S& sub) {
        std::size_t saved = base_;
        base_ += off;
        VisitFields(*this, sub);
        base_ = saved;
    }

  private:
    void put(std::size_t off, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out_[base_ + off + i] = static_cast<uint8_t>(v >> (8 * i));
    }
    uint8_t* out_;
    std::size_t base_ = 0;
};

class RecordReader {
  public:
    explicit RecordReader(const uint8_t* in) : in_(in) {}

    // A length byte beyond the field's room is corrupt; the field's own bytes are all we read.
    void str(std::size_t off, const char*, std::string& s, std::size_t maxlen) {
        const uint8_t* p = in_ + base_ + off;
        std::size_t len = p[0] <= maxlen ? p[0] : maxlen;
        s.assign(reinterpret_cast<const char*>(p + 1), len);
    }
    void flag(std::size_t off, const char*, bool& b) { b = in_[base_ + off] != 0; }
    void byte(std::size_t off, const char*, uint8_t& b) { b = in_[base_ + off]; }
    void i8(std::size_t off, const char*, int8_t& v) { v = static_cast<int8_t>(in_[base_ + off]); }
    void i16(std::size_t off, const char*, int16_t& v) { v = static_cast<int16_t>(get(off, 2)); }
    void i32(std::size_t off, const char*, int32_t& v) { v = static_cast<int32_t>(get(off, 4)); }
    template <class S>
    void nested(std::size_t off, S& sub) {
        std::size_t saved = base_;
        base_ += off;
        VisitFields(*this, sub);
        base_ = saved;
    }
    // The last slot becomes the blank; the slots before it are stored up to the last one whose
    // bytes differ from it.
    template <class T, std::size_t N>
    void slots(std::size_t off, Slots<T, N>& list) {
        constexpr std::size_t size = kRecordSize<T>;
        const uint8_t* first = in_ + base_ + off;
        const uint8_t* last = first + (N - 1) * size;
        std::size_t used = N - 1;
        while (used > 0 && std::memcmp(first + (used - 1) * size, last, size) == 0) --used;
        list = Slots<T, N>{};
        nested(off + (N - 1) * size, list.blank());
        for (std::size_t i = 0; i < used; ++i) nested(off + i * size, list.Edit(i));
        list.Trim();
    }

  private:
    uint32_t get(std::size_t off, int n) const {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v |= static_cast<uint32_t>(in_[base_ + off + i]) << (8 * i);
        return v;
    }
    const uint8_t* in_;
    std::size_t base_ = 0;
};

// Walks a field list at compile time: every field must start where the previous one ended.
class LayoutCheck {
  public:
    constexpr void str(std::size_t off, const char*, const std::string&, std::size_t maxlen) {
        at(off, maxlen + 1);
    }
    constexpr void flag(std::size_t off, const char*, bool) { at(off, 1); }
    constexpr void byte(std::size_t off, const char*, uint8_t) { at(off, 1); }
    constexpr void i8(std::size_t off, const char*, int8_t) { at(off, 1); }
    constexpr void i16(std::size_t off, const char*, int16_t) { at(off, 2); }
    constexpr void i32(std::size_t off, const char*, int32_t) { at(off, 4); }
    template <class S>
    constexpr void nested(std::size_t off, const S& sub) {
        std::size_t saved = base_;
        ok_ = ok_ && base_ + off == pos_;
        base_ += off;
        VisitFields(*this, sub);
        ok_ = ok_ && pos_ == base_ + kRecordSize<S>;
        base_ = saved;
    }
    constexpr bool ok(std::size_t size) const { return ok_ && pos_ == size; }

  private:
    constexpr void at(std::size_t off, std::size_t width) {
        ok_ = ok_ && base_ + off == pos_;
        pos_ += width;
    }
    std::size_t base_ = 0, pos_ = 0;
    bool ok_ = true;
};

template <class R>
constexpr bool LayoutIsExact() {
    R r{};
    LayoutCheck check;
    VisitFields(check, r);
    return check.ok(kRecordSize<R>);
}

}  // namespace detail

// Writes `r` into the first kRecordSize<R> bytes of `out`. Strings too long for their field are
// cut on a character boundary; bytes after a string's last character are written as zeros.
template <class R>
void EncodeRecord(const R& r, std::span<uint8_t> out) {
    detail::RecordWriter w(out.data());
    VisitFields(w, r);
}

template <class R>
std::vector<uint8_t> EncodeRecord(const R& r) {
    std::vector<uint8_t> out(kRecordSize<R>);
    EncodeRecord(r, std::span<uint8_t>(out));
    return out;
}

// Reads a record from the first kRecordSize<R> bytes of `in` into `r`, every field of it (the
// caller checks the length).
template <class R>
void DecodeRecordInto(std::span<const uint8_t> in, R& r) {
    detail::RecordReader rd(in.data());
    VisitFields(rd, r);
}

template <class R>
R DecodeRecord(std::span<const uint8_t> in) {
    R r{};
    DecodeRecordInto(in, r);
    return r;
}

}  // namespace ondrel
