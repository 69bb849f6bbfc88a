/*
 * Runs a child program with its standard output on a pipe, reads that pipe until end of file or a
 * deadline, then reaps the child for its exit status; it also finds a helper program relative to
 * the running executable. RunProgram's loop checks the deadline and then polls for at most the
 * time left, so a child that writes nothing is still killed on time.
 */
#include "run_program.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "ondrel/errors.h"

extern char** environ;

namespace ondrel::tool {

namespace fs = std::filesystem;

RunResult RunProgram(const fs::path& program, std::vector<std::string> args, int seconds) {
    int pipefd[2];
    if (::pipe(pipefd) != 0) throw IoError(std::string("pipe: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipefd[0]);
    posix_spawn_file_actions_addclose(&actions, pipefd[1]);
    // args is a copy, so the program name goes in as argv[0] without touching the caller's list.
    // argv points into these strings, which stay alive through the spawn.
    args.insert(args.begin(), program.string());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned =
        posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    // After this, the parent closes its copy of the write end; without that, read would never see
    // end of file once the child exits.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipefd[1]);
    RunResult result;
    if (spawned != 0) {
        ::close(pipefd[0]);
        throw IoError(program.string() + ": cannot start: " + std::strerror(spawned));
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    char buffer[4096];
    while (true) {
        int wait = -1;
        if (seconds > 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                ::kill(pid, SIGKILL);
                result.timedout = true;
                break;
            }
            wait = static_cast<int>(left.count());
        }
        pollfd p{pipefd[0], POLLIN, 0};
        // A timeout or an interrupted poll returns 0 or less, and looping back checks the deadline
        // again. For example, with 1200 ms left poll waits at most 1200 ms, and the next pass
        // finds no time left and kills the child.
        if (::poll(&p, 1, wait) <= 0) continue;
        const ssize_t n = ::read(pipefd[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // A result of 0 is end of file: the child and every copy of the write end have closed.
        if (n <= 0) break;
        result.output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipefd[0]);
    int raw = 0;
    // The child is reaped even after SIGKILL; a killed child is not WIFEXITED, so its status is
    // -1.
    while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

fs::path ProgramBesideTool(const std::string& name) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    const fs::path program = self.parent_path() / name;
    // An install keeps programs that are not commands in PREFIX/lib/ondrel.
    const fs::path installed = self.parent_path().parent_path() / "lib" / "ondrel" / name;
    // The program beside the tool comes first, and PREFIX/lib/ondrel counts only when that one is
    // missing; for example, /usr/bin/ondrel-tool looks in /usr/lib/ondrel. /proc/self/exe is
    // Linux's link to the running executable.
    if (!ec && !fs::is_regular_file(program) && fs::is_regular_file(installed)) return installed;
    if (ec || !fs::is_regular_file(program))
        throw IoError(program.string() + ": the " + name + " program is not beside ondrel-tool");
    return program;
}

}  // namespace ondrel::tool
