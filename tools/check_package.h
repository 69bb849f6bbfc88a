#pragma once

// The check `ondrel-tool check` prints and export must pass: the editor's debug check followed by
// the linter's errors, on a package file.

#include <string>
#include <vector>

#include "project/debug_check.h"

namespace ondrel::tool {

// Loads the package and checks it; says on standard error when no audio device lets sounds be
// checked. Throws IoError or FormatError naming the file when it cannot be loaded.
editor::DebugLog CheckPackage(const std::string& path);

// The log's "Error: " lines, in order.
std::vector<std::string> ErrorLines(const editor::DebugLog& log);

}  // namespace ondrel::tool
