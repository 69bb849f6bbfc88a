#pragma once

// Processor time of the calling thread: the benchmarks compare work against baselines on a
// machine shared with other jobs, and the player does its work on one thread.

#include <ctime>

namespace ondrel::bench {

inline double ThreadCpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Processor seconds per call of `f` over `calls` calls.
template <class F>
double SecondsPerCall(F&& f, int calls) {
    const double start = ThreadCpuSeconds();
    for (int i = 0; i < calls; ++i) f();
    return (ThreadCpuSeconds() - start) / calls;
}

}  // namespace ondrel::bench
