// The most memory each program holds at once, run as a child on the demo, on the large game, on
// a game of 128 rooms with walk masks (lint) and on a folder of four 250 MiB files (pack): the
// maximum resident set from wait4's resource usage, in bytes, beside the goal for that row.
// The editor, which runs until it is closed, is read from /proc once its window is idle.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "large_game.h"
#include "masked_rooms_game.h"
#include "ondrel/package.h"
#include "ondrel/record_file.h"
#include "program_paths.h"

namespace ondrel::bench {
namespace {

namespace fs = std::filesystem;

struct ChildRun {
    long long maxrss = 0;  // bytes
    int exitcode = 0;
};

// Starts `argv` with its output thrown away and `env` ("NAME=VALUE") added to its environment.
pid_t StartChild(const std::vector<std::string>& argv, const std::vector<std::string>& env = {}) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot start " + argv[0]);
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

// Runs `argv` to its end; a child that dies of a signal is an error.
ChildRun RunChild(const std::vector<std::string>& argv) {
    const pid_t pid = StartChild(argv);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) throw std::runtime_error("lost " + argv[0]);
    if (!WIFEXITED(status))
        throw std::runtime_error(argv[0] + " ended by signal " + std::to_string(WTERMSIG(status)));
    return {static_cast<long long>(usage.ru_maxrss) * 1024, WEXITSTATUS(status)};
}

// Processor time the process has used, user and system, in clock ticks.
long long CpuTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = stat.rfind(')');  // the name may hold spaces
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string skip;
    for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
    long long user = 0, system = 0;
    fields >> user >> system;
    return user + system;
}

// A "NAME:  N kB" line of /proc/PID/status, in bytes.
long long StatusBytes(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::stoll(line.substr(field.size() + 1)) * 1024;
    return -1;
}

// Waits until the process has used no processor time for a second; false when it ended or
// stayed busy for a minute.
bool AwaitIdle(pid_t pid) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + minutes(1);
    long long last = -1;
    int quiet = 0;
    while (steady_clock::now() < deadline && quiet < 5) {
        std::this_thread::sleep_for(milliseconds(200));
        const long long now = CpuTicks(pid);
        if (now < 0) return false;
        quiet = now == last ? quiet + 1 : 0;
        last = now;
    }
    return quiet >= 5;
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
// Every room's walk mask decoded for its checks: the most held must not grow with the rooms.
void BM_LintMaskedRooms(benchmark::State& state) {
    Report(state, {ondrel::test::kToolPath, "lint", MaskedRoomsGame().string()}, 60);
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

// Four files of 250 MiB: pack holds one of them at a time.
void BM_PackLargeFiles(benchmark::State& state) {
    const fs::path folder = Work() / "large-files";
    fs::create_directories(folder / "music");
    const std::string list = "{\"entries\": []}";
    WriteFileBytes((folder / "package.json").string(),
                   std::vector<uint8_t>(list.begin(), list.end()));
    std::vector<uint8_t> bytes(std::size_t{250} << 20);
    for (int i = 0; i < 4; ++i) {
        for (std::size_t b = 0; b < bytes.size(); ++b)
            bytes[b] = static_cast<uint8_t>((b * (i + 3)) >> 4);
        WriteFileBytes((folder / "music" / ("track" + std::to_string(i) + ".mp3")).string(), bytes);
    }
    bytes = {};
    const fs::path out = Work() / "large-files.adg";
    Report(state, {ondrel::test::kToolPath, "pack", folder.string(), out.string()}, 300);
    fs::remove_all(folder);
    fs::remove(out);
}

// The editor program opening the large game up to an idle window on Qt's offscreen platform, as
// its user starts it; its resident set then, and the most it held on the way.
void BM_EditorLarge(benchmark::State& state) {
    const fs::path editor = fs::path(ondrel::test::kEnginePath).parent_path() / "ondrel";
    if (!fs::exists(editor)) return state.SkipWithError("the editor was not built");
    long long idle = 0, most = 0, ticks = 0;
    for (auto _ : state) {
        const pid_t pid = StartChild(
            {editor.string(), LargeGame().string()},
            {"QT_QPA_PLATFORM=offscreen", "XDG_STATE_HOME=" + (Work() / "state").string(),
             "TMPDIR=" + Work().string()});
        const bool settled = AwaitIdle(pid);
        idle = StatusBytes(pid, "VmRSS");
        most = StatusBytes(pid, "VmHWM");
        ticks = CpuTicks(pid);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        if (!settled) return state.SkipWithError("the editor never came to rest");
    }
    using benchmark::Counter;
    const auto bytes = [](double b) {
        return Counter(b, Counter::kDefaults, Counter::OneK::kIs1024);
    };
    constexpr double kMiB = 1024 * 1024;
    state.counters["idle_rss"] = bytes(static_cast<double>(idle));
    state.counters["max_rss"] = bytes(static_cast<double>(most));
    state.counters["idle_vs_goal"] = static_cast<double>(idle) / (80 * kMiB);
    state.counters["max_vs_goal"] = static_cast<double>(most) / (100 * kMiB);
    state.counters["cpu_s_to_idle"] = static_cast<double>(ticks) / sysconf(_SC_CLK_TCK);
}

BENCHMARK(BM_PlayerDemo)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerLarge)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LintLarge)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LintMaskedRooms)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckLarge)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnpackLarge)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackLarge)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackLargeFiles)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorLarge)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ondrel::bench

BENCHMARK_MAIN();
