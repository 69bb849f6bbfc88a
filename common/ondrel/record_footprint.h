#pragma once

// The bytes a record takes in memory: its own size plus what its strings and slot lists
// allocate, so memory figures follow what a game holds rather than its stored layout.

#include <cstddef>
#include <string>

#include "ondrel/records.h"

namespace ondrel {

namespace detail {

class HeapBytes {
  public:
    void str(std::size_t, const char*, const std::string& s, std::size_t) { Text(s); }
    void flag(std::size_t, const char*, bool) {}
    void byte(std::size_t, const char*, uint8_t) {}
    void i8(std::size_t, const char*, int8_t) {}
    void i16(std::size_t, const char*, int16_t) {}
    void i32(std::size_t, const char*, int32_t) {}
    template <class S>
    void nested(std::size_t, const S& sub) {
        VisitFields(*this, sub);
    }
    template <class T, std::size_t N>
    void slots(std::size_t, const Slots<T, N>& list) {
        bytes += list.capacity() * sizeof(T);
        for (std::size_t i = 0; i < list.stored(); ++i) VisitFields(*this, list[i]);
        VisitFields(*this, list.blank());
    }
    std::size_t bytes = 0;

  private:
    // A short text lives inside the string itself; a longer one has its own allocation.
    void Text(const std::string& s) {
        const char* own = reinterpret_cast<const char*>(&s);
        if (s.data() < own || s.data() >= own + sizeof(s)) bytes += s.capacity() + 1;
    }
};

}  // namespace detail

template <class R>
std::size_t RecordFootprint(const R& r) {
    detail::HeapBytes heap;
    VisitFields(heap, r);
    return sizeof(R) + heap.bytes;
}

}  // namespace ondrel
