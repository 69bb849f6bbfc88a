#pragma once

// Other programs run by the tool: the player, and system tools such as ldd and tar.

#include <filesystem>
#include <string>
#include <vector>

namespace ondrel::tool {

struct RunResult {
    int status = -1;        // exit status; -1 when ended by a signal
    bool timedout = false;  // killed after the time it was given
    std::string output;     // what it wrote on standard output
};

// Runs `program` with `args` (no shell), its standard output captured; a program without a
// folder part is looked up on PATH. With `seconds` above 0 it is killed after that long.
// Throws IoError naming it when it cannot start.
RunResult RunProgram(const std::filesystem::path& program, std::vector<std::string> args,
                     int seconds = 0);

// A program that the build puts beside ondrel-tool (the player), or an install in
// ../lib/ondrel/; IoError when it is not there.
std::filesystem::path ProgramBesideTool(const std::string& name);

}  // namespace ondrel::tool
