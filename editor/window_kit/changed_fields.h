#pragma once

// Storing what one window changed over a record that others may have changed meanwhile: the
// record is compared field by field (every leaf of its stored layout), and only the fields that
// the window's edit differs in replace those of the record as it is now.

#include <cstdint>
#include <cstring>
#include <vector>

#include "ondrel/record_codec.h"

namespace ondrel::editor {

namespace detail {

// Where each leaf field of a record lies in its stored bytes.
class FieldSpans {
  public:
    struct Span {
        std::size_t offset, size;
    };
    void str(std::size_t off, const char*, const std::string&, std::size_t maxlen) {
        add(off, maxlen + 1);
    }
    void flag(std::size_t off, const char*, bool) { add(off, 1); }
    void byte(std::size_t off, const char*, uint8_t) { add(off, 1); }
    void i8(std::size_t off, const char*, int8_t) { add(off, 1); }
    void i16(std::size_t off, const char*, int16_t) { add(off, 2); }
    void i32(std::size_t off, const char*, int32_t) { add(off, 4); }
    template <class S>
    void nested(std::size_t off, const S& sub) {
        const std::size_t saved = base_;
        base_ += off;
        VisitFields(*this, sub);
        base_ = saved;
    }
    const std::vector<Span>& spans() const { return spans_; }

  private:
    void add(std::size_t off, std::size_t size) { spans_.push_back({base_ + off, size}); }
    std::size_t base_ = 0;
    std::vector<Span> spans_;
};

template <class R>
const std::vector<FieldSpans::Span>& SpansOf() {
    static const std::vector<FieldSpans::Span> spans = [] {
        FieldSpans walk;
        const R record{};
        VisitFields(walk, record);
        return walk.spans();
    }();
    return spans;
}

}  // namespace detail

// `now` with every field in which `edited` differs from `base` taken from `edited`. `base` is
// the record as the window showed it, `edited` the same record with the window's changes.
template <class R>
R StoreChangedFields(const R& base, const R& edited, const R& now) {
    const std::vector<uint8_t> from = EncodeRecord(base), to = EncodeRecord(edited);
    std::vector<uint8_t> out = EncodeRecord(now);
    for (const auto& span : detail::SpansOf<R>())
        if (std::memcmp(from.data() + span.offset, to.data() + span.offset, span.size) != 0)
            std::memcpy(out.data() + span.offset, to.data() + span.offset, span.size);
    return DecodeRecord<R>(out);
}

}  // namespace ondrel::editor
