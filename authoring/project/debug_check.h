#pragma once

// Tests a game for the missing pieces that would stop the player.

#include <string>
#include <vector>

#include "project/project.h"

namespace ondrel::editor {

struct DebugLog {
    std::vector<std::string> lines;  // progress lines and "Error: " + message lines, in order
    bool checkok = true;             // no error was found
};

// Reads the tables and the package's cursor and inventory picture sets; changes nothing.
DebugLog RunDebugCheck(const Project& project);

}  // namespace ondrel::editor
