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

}  // namespace

ProcessResult RunEngineProcess(const std::vector<std::string>& args,
                               const std::filesystem::path& scratch) {
    const std::filesystem::path errfile = scratch / "engine-stderr.txt";
    std::string command = Quoted(ONDREL_ENGINE_PATH);
    for (const std::string& a : args) command += " " + Quoted(a);
    command += " 2> " + Quoted(errfile.string());
    const int raw = std::system(command.c_str());
    ProcessResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(errfile);
    std::stringstream text;
    text << in.rdbuf();
    result.errors = text.str();
    return result;
}

nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

Image ReadScreenshot(const std::filesystem::path& path) {
    return DecodePng(ReadFileBytes(path.string()), path.string());
}

}  // namespace ondrel::engine::test
