#include "engine_process.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ondrel/record_file.h"

namespace ondrel::engine::test {

namespace {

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
    const int raw = std::system(command.c_str());
    ProcessResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.errors = ReadText(errfile);
    result.output = ReadText(outfile);
    return result;
}

ProcessResult RunEngineProcess(const std::vector<std::string>& args,
                               const std::filesystem::path& scratch) {
    return RunProcess(ONDREL_ENGINE_PATH, args, scratch);
}

nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

Image ReadScreenshot(const std::filesystem::path& path) {
    return DecodePng(ReadFileBytes(path.string()), path.string());
}

}  // namespace ondrel::engine::test
