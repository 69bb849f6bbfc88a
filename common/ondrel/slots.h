#pragma once

// A fixed number of numbered slots that stores only the leading ones in use. Every slot past
// the stored ones reads as `blank()`, so a record keeps the slot numbering of its file while
// holding no more than its content. Reading never allocates; writing goes through `Edit`,
// which stores the slots up to the one written.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace ondrel {

template <class T, std::size_t N>
class Slots {
  public:
    class const_iterator {
      public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        constexpr const_iterator() = default;
        constexpr const_iterator(const Slots* s, std::size_t i) : s_(s), i_(i) {}
        constexpr const T& operator*() const { return (*s_)[i_]; }
        constexpr const T* operator->() const { return &(*s_)[i_]; }
        constexpr const T& operator[](difference_type n) const { return (*s_)[i_ + n]; }
        constexpr const_iterator& operator++() { return ++i_, *this; }
        constexpr const_iterator operator++(int) { return {s_, i_++}; }
        constexpr const_iterator& operator--() { return --i_, *this; }
        constexpr const_iterator operator--(int) { return {s_, i_--}; }
        constexpr const_iterator& operator+=(difference_type n) { return i_ += n, *this; }
        constexpr const_iterator& operator-=(difference_type n) { return i_ -= n, *this; }
        friend constexpr const_iterator operator+(const_iterator a, difference_type n) {
            return a += n;
        }
        friend constexpr const_iterator operator+(difference_type n, const_iterator a) {
            return a += n;
        }
        friend constexpr const_iterator operator-(const_iterator a, difference_type n) {
            return a -= n;
        }
        friend constexpr difference_type operator-(const const_iterator& a,
                                                   const const_iterator& b) {
            return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
        }
        friend constexpr bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.i_ == b.i_;
        }
        friend constexpr auto operator<=>(const const_iterator& a, const const_iterator& b) {
            return a.i_ <=> b.i_;
        }

      private:
        const Slots* s_ = nullptr;
        std::size_t i_ = 0;
    };

    static constexpr std::size_t size() { return N; }

    constexpr const T& operator[](std::size_t i) const {
        return i < stored_.size() ? stored_[i] : blank_;
    }

    constexpr const T& at(std::size_t i) const { return (*this)[Checked(i)]; }

    // Stores the slots up to `i` (as blanks) and gives slot `i` for writing.
    constexpr T& Edit(std::size_t i) {
        Checked(i);
        if (i >= stored_.size()) stored_.resize(i + 1, blank_);
        return stored_[i];
    }

    constexpr const_iterator begin() const { return {this, 0}; }
    constexpr const_iterator end() const { return {this, N}; }

    // What every slot past the stored ones holds; changing it changes all of them at once.
    constexpr const T& blank() const { return blank_; }
    constexpr T& blank() { return blank_; }

    // The slots that hold their own value; the rest are blank.
    constexpr std::size_t stored() const { return stored_.size(); }
    // Slots 0 to stored() - 1, for readers that skip blanks anyway.
    constexpr std::span<const T> stored_slots() const { return stored_; }
    // Room allocated for stored slots.
    constexpr std::size_t capacity() const { return stored_.capacity(); }

    // Applies `f` to every stored slot and to the blank: a change made to each of the N slots.
    template <class F>
    constexpr void ForEach(F&& f) {
        for (T& t : stored_) f(t);
        f(blank_);
    }

    // Stores every slot: references to slots then stay valid through later edits.
    constexpr void StoreAll() {
        stored_.reserve(N);
        stored_.resize(N, blank_);
    }

    // Drops stored slots at the end that equal the blank.
    constexpr void Trim() {
        while (!stored_.empty() && stored_.back() == blank_) stored_.pop_back();
    }

    // Shifts slots `i` to N-2 one up, the last one dropping off, and writes `value` at `i`.
    constexpr void Insert(std::size_t i, T value) {
        if (i >= N) return;
        if (stored_.size() == N) stored_.pop_back();
        if (i <= stored_.size()) {
            stored_.insert(stored_.begin() + static_cast<std::ptrdiff_t>(i), std::move(value));
        } else {
            Edit(i) = std::move(value);
        }
    }

    // Slot by slot: a stored slot equal to the blank equals an unstored one.
    friend constexpr bool operator==(const Slots& a, const Slots& b) {
        const std::size_t most = std::max(a.stored(), b.stored());
        for (std::size_t i = 0; i < most; ++i)
            if (!(a[i] == b[i])) return false;
        return most == N || a.blank_ == b.blank_;
    }

  private:
    constexpr static std::size_t Checked(std::size_t i) {
        if (i >= N)
            throw std::out_of_range("slot " + std::to_string(i) + " of " + std::to_string(N));
        return i;
    }
    std::vector<T> stored_;
    T blank_{};
};

}  // namespace ondrel
