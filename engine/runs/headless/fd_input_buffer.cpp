/*
 * A std::streambuf that refills its 64 KiB get area by reading a file descriptor it owns and
 * closes on destruction.
 */
#include "runs/headless/fd_input_buffer.h"

#include <unistd.h>

#include <cerrno>

namespace ondrel::engine {

FdInputBuffer::FdInputBuffer(int fd) : fd_(fd), data_(1 << 16) {
    // The get area starts empty, so the first read calls underflow.
    setg(data_.data(), data_.data(), data_.data());
}

FdInputBuffer::~FdInputBuffer() { close(fd_); }

// A read error ends the input as its end does.
FdInputBuffer::int_type FdInputBuffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    ssize_t n;
    do {
        n = read(fd_, data_.data(), data_.size());
    } while (n < 0 && errno == EINTR);
    if (n <= 0) return traits_type::eof();
    setg(data_.data(), data_.data(), data_.data() + n);
    return traits_type::to_int_type(*gptr());
}

}  // namespace ondrel::engine
