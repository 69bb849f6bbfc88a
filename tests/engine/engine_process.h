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
};

// `engine` with these arguments; stderr is captured through a file in `scratch`.
ProcessResult RunEngineProcess(const std::vector<std::string>& args,
                               const std::filesystem::path& scratch);

nlohmann::json ReadJson(const std::filesystem::path& path);
// A screenshot as 0xAARRGGBB pixels.
Image ReadScreenshot(const std::filesystem::path& path);

}  // namespace ondrel::engine::test
