#pragma once

// Runs the `engine` program as a process, for the end-to-end tests.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ondrel/png_image.h"

namespace ondrel::engine::test {

struct ProcessResult {
    int status = -1;     // exit status
    std::string errors;  // what it wrote on stderr
    std::string output;  // what it wrote on stdout
};

// `program` with these arguments; stdout and stderr are captured through files in `scratch`.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& scratch);

// `engine` with these arguments.
ProcessResult RunEngineProcess(const std::vector<std::string>& args,
                               const std::filesystem::path& scratch);

// `engine` with these arguments started without waiting for it, its output thrown away; its
// process id.
int StartEngineProcess(const std::vector<std::string>& args);

// How the process ended: its exit status, or 128 + the signal that killed it. A process still
// running after `seconds` is killed, and -1 returned.
int WaitForProcess(int pid, int seconds);

nlohmann::json ReadJson(const std::filesystem::path& path);
// A screenshot as 0xAARRGGBB pixels.
Image ReadScreenshot(const std::filesystem::path& path);

}  // namespace ondrel::engine::test
