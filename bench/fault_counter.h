#pragma once

// Minor page faults of this process so far: on this machine a first write to a fresh page costs
// about as much as copying it several times, so the benchmarks report them beside their ratios.

#include <sys/resource.h>

namespace ondrel::bench {

inline long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

}  // namespace ondrel::bench
