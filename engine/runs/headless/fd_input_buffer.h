#pragma once

// A read buffer over a file descriptor, which it closes: the input file is opened by descriptor
// (so that opening a FIFO does not block), and the standard library has no portable buffer over
// one.

#include <streambuf>
#include <vector>

namespace ondrel::engine {

class FdInputBuffer : public std::streambuf {
  public:
    explicit FdInputBuffer(int fd);
    ~FdInputBuffer() override;
    FdInputBuffer(const FdInputBuffer&) = delete;
    FdInputBuffer& operator=(const FdInputBuffer&) = delete;

  protected:
    int_type underflow() override;

  private:
    int fd_;
    std::vector<char> data_;
};

}  // namespace ondrel::engine
