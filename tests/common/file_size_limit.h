#pragma once

// A disk that fills up, without privileges: while the object lives, a write that would take a file
// of this process (or of a program it starts) past the limit fails with EFBIG, as a write to a full
// disk fails with ENOSPC.

#include <signal.h>
#include <sys/resource.h>

namespace ondrel::test {

class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        handler_ = signal(SIGXFSZ, SIG_IGN);  // fail the write instead of ending the process
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    sighandler_t handler_;
};

}  // namespace ondrel::test
