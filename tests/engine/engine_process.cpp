/*
 * Starts the engine, or any program, as a child process for the end-to-end tests and collects how
 * it ended. RunProcess builds a shell command with every word single-quoted, sends stdout and
 * stderr to two files in the scratch folder, and reads both back after std::system returns.
 * RunEngineProcess fills in the engine's path. StartEngineProcess spawns the engine directly
 * without a shell and returns its pid, which WaitForProcess then polls until the process exits or
 * the time is up.
 */
#include "engine_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ondrel/record_file.h"
#include "program_paths.h"

namespace ondrel::engine::test {

namespace {

// Wraps the word in single quotes for the shell; an embedded quote becomes '\'' (close, escaped
// quote, reopen), so it's turns into 'it'\''s'.
std::string Quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& scratch) {
    const std::filesystem::path outfile = scratch / "process-stdout.txt";
    const std::filesystem::path errfile = scratch / "process-stderr.txt";
    std::string command = Quoted(program);
    for (const std::string& a : args) command += " " + Quoted(a);
    command += " > " + Quoted(outfile.string()) + " 2> " + Quoted(errfile.string());
    // std::system returns a wait status; only a normal exit yields a code, and anything else, such
    // as a signal death or std::system itself failing with -1, is reported as -1.
    const int raw = std::system(command.c_str());
    ProcessResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.errors = ReadText(errfile);
    result.output = ReadText(outfile);
    return result;
}

ProcessResult RunEngineProcess(const std::vector<std::string>& args,
                               const std::filesystem::path& scratch) {
    return RunProcess(ondrel::test::kEnginePath, args, scratch);
}

int StartEngineProcess(const std::vector<std::string>& args) {
    std::vector<std::string> words{ondrel::test::kEnginePath};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings held by `words`, so `words` must stay alive until posix_spawn
    // has returned.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 of the child are reopened on /dev/null, so the engine's output is
    // discarded instead of mixing into the test's own.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawn does not search PATH, so argv[0] must be a path the engine can be reached by;
    // the child gets this process's environment.
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

int WaitForProcess(int pid, int seconds) {
    // Polls every 50 ms, twenty times a second, so a limit of 3 seconds allows 60 checks.
    for (int waited = 0; waited < seconds * 20; ++waited) {
        int raw = 0;
        // WNOHANG returns at once; only a result equal to pid means the child has ended. A signal
        // death maps to 128 + the signal, so SIGKILL (9) gives 137.
        if (waitpid(pid, &raw, WNOHANG) == pid)
            return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        usleep(50000);
    }
    // Past the limit the child is killed and then reaped, so no zombie is left behind.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

Image ReadScreenshot(const std::filesystem::path& path) {
    return DecodePng(ReadFileBytes(path.string()), path.string());
}

}  // namespace ondrel::engine::test
