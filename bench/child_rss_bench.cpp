// The most memory each program holds at once, run as a child on the demo and on the large game:
// the maximum resident set from wait4's resource usage, in bytes, beside the goal for that row.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "large_game.h"
#include "ondrel/package.h"
#include "program_paths.h"

namespace ondrel::bench {
namespace {

namespace fs = std::filesystem;

struct ChildRun {
    long long maxrss = 0;  // bytes
    int exitcode = 0;
};

// Runs `argv` with its output thrown away; a child that dies of a signal is an error.
ChildRun RunChild(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot start " + argv[0]);
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) throw std::runtime_error("lost " + argv[0]);
    if (!WIFEXITED(status))
        throw std::runtime_error(argv[0] + " ended by signal " + std::to_string(WTERMSIG(status)));
    return {static_cast<long long>(usage.ru_maxrss) * 1024, WEXITSTATUS(status)};
}

const fs::path& Work() {
    static const fs::path path = fs::path(GetTempFolder()) / "rss";
    static const bool made = fs::create_directories(path);
    (void)made;
    return path;
}

const fs::path& Demo() {
    static const fs::path path = [] {
        const fs::path p = Work() / "demo.adg";
        if (RunChild({ondrel::test::kToolPath, "make-demo", p.string()}).exitcode != 0)
            throw std::runtime_error("make-demo failed");
        return p;
    }();
    return path;
}

// The large game unpacked once, for pack to read.
const fs::path& Unpacked() {
    static const fs::path path = [] {
        const fs::path p = Work() / "unpacked";
        if (RunChild({ondrel::test::kToolPath, "unpack", LargeGame().string(), p.string()})
                .exitcode != 0)
            throw std::runtime_error("unpack failed");
        return p;
    }();
    return path;
}

std::vector<std::string> Player(const fs::path& game) {
    return {ondrel::test::kEnginePath,   "--headless", "--ticks", "200", "--saves",
            (Work() / "saves").string(), game.string()};
}

// lint and check end with 1 when they find errors; more is a failure.
void Report(benchmark::State& state, const std::vector<std::string>& argv, double goalmb) {
    ChildRun run;
    for (auto _ : state) run = RunChild(argv);
    if (run.exitcode > 1)
        state.SkipWithError((argv[0] + " ended with " + std::to_string(run.exitcode)).c_str());
    using benchmark::Counter;
    state.counters["max_rss"] =
        Counter(static_cast<double>(run.maxrss), Counter::kDefaults, Counter::OneK::kIs1024);
    state.counters["goal"] =
        Counter(goalmb * 1024 * 1024, Counter::kDefaults, Counter::OneK::kIs1024);
    state.counters["vs_goal"] = static_cast<double>(run.maxrss) / (goalmb * 1024 * 1024);
}

void BM_PlayerDemo(benchmark::State& state) {
    Report(state, Player(Demo()), 30);
}
void BM_PlayerLarge(benchmark::State& state) {
    Report(state, Player(LargeGame()), 50);
}
void BM_LintLarge(benchmark::State& state) {
    Report(state, {ondrel::test::kToolPath, "lint", LargeGame().string()}, 60);
}
void BM_CheckLarge(benchmark::State& state) {
    Report(state, {ondrel::test::kToolPath, "check", LargeGame().string()}, 60);
}
void BM_UnpackLarge(benchmark::State& state) {
    const fs::path out = Work() / "unpack-run";
    fs::remove_all(out);
    Report(state, {ondrel::test::kToolPath, "unpack", LargeGame().string(), out.string()}, 60);
}
void BM_PackLarge(benchmark::State& state) {
    const fs::path out = Work() / "packed.adg";
    fs::remove(out);
    Report(state, {ondrel::test::kToolPath, "pack", Unpacked().string(), out.string()}, 60);
}

BENCHMARK(BM_PlayerDemo)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerLarge)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LintLarge)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckLarge)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnpackLarge)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackLarge)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ondrel::bench

BENCHMARK_MAIN();
