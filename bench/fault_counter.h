#pragma once

// Minor page faults: first touches of fresh pages, which cost this machine 11-12 µs each, so the
// benchmarks report them beside the times they partly explain.

#include <sys/resource.h>

namespace ondrel::bench {

inline long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

}  // namespace ondrel::bench
