/*
 * Runs each play-test walk file through the engine program in headless check mode and sums up the
 * results. RunPlaytests collects the folder's .walk files in sorted order, finds the engine beside
 * the running program through /proc/self/exe, and for each walk calls Run with a numbered saves
 * folder under the temporary folder. Run starts the engine with posix_spawn and no shell, sends
 * its standard output into a pipe, reads until end of file or a deadline, kills the child on
 * timeout and reaps it with waitpid. Lines starting "ok " and "not ok " are counted for the
 * report, while pass or fail comes from the timeout and the exit status.
 */
#include "playtest.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <sstream>
#include <vector>

#include "ondrel/errors.h"
#include "ondrel/package.h"

extern char** environ;

namespace ondrel::tool {

namespace fs = std::filesystem;

namespace {

fs::path EngineProgram() {
    std::error_code ec;
    // /proc/self/exe is the Linux link to the running program; when it cannot be read, ec is set
    // and the check below throws.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    const fs::path engine = self.parent_path() / "engine";
    if (ec || !fs::is_regular_file(engine))
        throw IoError(engine.string() + ": the engine program is not beside ondrel-tool");
    return engine;
}

struct RunResult {
    // -1 also stands for a child that did not exit normally, such as one killed by a signal.
    int status = -1;
    bool timedout = false;
    std::string output;
};

// Runs `program` with `args` (no shell), its standard output captured; killed after `seconds`.
RunResult Run(const fs::path& program, std::vector<std::string> args, int seconds) {
    int pipefd[2];
    if (::pipe(pipefd) != 0) throw IoError(std::string("pipe: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child the pipe's write end becomes standard output; both original descriptors are
    // then closed, so the child keeps only that copy.
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipefd[0]);
    posix_spawn_file_actions_addclose(&actions, pipefd[1]);
    // args is taken by value so the program path can be put first as argv[0] and each string's
    // data() used as a non-const char*.
    args.insert(args.begin(), program.string());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipefd[1]);
    RunResult result;
    if (spawned != 0) {
        ::close(pipefd[0]);
        throw IoError(program.string() + ": cannot start: " + std::strerror(spawned));
    }
    // The deadline is fixed once, so time spent reading output counts against the whole run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    char buffer[4096];
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // On timeout the child gets SIGKILL and no more output is read; waitpid below still reaps
        // it, and status stays -1 because WIFEXITED is false.
        if (left.count() <= 0) {
            ::kill(pid, SIGKILL);
            result.timedout = true;
            break;
        }
        pollfd p{pipefd[0], POLLIN, 0};
        // A poll that times out or fails loops back, where the deadline is checked again.
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        const ssize_t n = ::read(pipefd[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // read returns 0 at end of file, once every holder of the write end has closed it.
        if (n <= 0) break;
        result.output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipefd[0]);
    int raw = 0;
    // waitpid is retried when a signal interrupts it, so the child is always reaped.
    while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

int CountLines(const std::string& text, std::string_view start) {
    std::istringstream in(text);
    int n = 0;
    // A line counts when it starts with `start`; "not ok " lines do not start with "ok ".
    for (std::string line; std::getline(in, line);) n += line.starts_with(start);
    return n;
}

}  // namespace

int RunPlaytests(const std::string& game, const fs::path& folder, std::ostream& out,
                 int timeoutseconds) {
    if (!fs::is_regular_file(game)) throw IoError(game + ": no such package");
    std::vector<fs::path> walks;
    if (fs::is_directory(folder))
        for (const auto& f : fs::directory_iterator(folder))
            if (f.is_regular_file() && f.path().extension() == ".walk") walks.push_back(f.path());
    if (walks.empty()) throw IoError(folder.string() + ": no .walk files");
    std::sort(walks.begin(), walks.end());

    const fs::path engine = EngineProgram();
    int passed = 0;
    for (std::size_t i = 0; i < walks.size(); ++i) {
        // Folders are numbered by the walk's place in sorted order; create_directories also
        // succeeds when the folder already exists.
        const fs::path saves = fs::path(GetTempFolder()) / ("playtest-saves-" + std::to_string(i));
        fs::create_directories(saves);
        // The heading is flushed before the possibly long run, so it shows at once.
        out << "# " << walks[i].filename().string() << "\n" << std::flush;
        const RunResult r = Run(engine,
                                {"--headless", "--check", "--saves", saves.string(), "--input",
                                 walks[i].string(), game},
                                timeoutseconds);
        out << r.output;
        const int failed = CountLines(r.output, "not ok ");
        // "ok " lines count only passes, so adding the failures gives all expectations: 4 ok lines
        // and 1 not ok line give 5.
        const int checked = CountLines(r.output, "ok ") + failed;
        // Timeout is tested first, so a killed run is reported as stopped whatever its partial
        // output held.
        if (r.timedout) {
            out << "# FAILED: " << walks[i].filename().string() << ", still running after "
                << timeoutseconds << " seconds, stopped\n";
        } else if (r.status == 0) {
            ++passed;
            out << "# passed: " << walks[i].filename().string() << ", " << checked
                << " expectations\n";
        } else {
            out << "# FAILED: " << walks[i].filename().string() << ", " << failed << " of "
                << checked << " expectations failed, exit status " << r.status << "\n";
        }
    }
    out << "# " << passed << " of " << walks.size() << " play-tests passed\n";
    // One failed or stopped play-test is enough to return 1.
    return passed == static_cast<int>(walks.size()) ? 0 : 1;
}

}  // namespace ondrel::tool
