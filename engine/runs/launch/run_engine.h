#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"
#include "state/extensions.h"

namespace ondrel::engine {

// Runs the player on `platform` with the command-line arguments (program name excluded).
// Fatal conditions are shown as message boxes; returns the process exit status.
int RunEngine(Platform& platform, Extensions& extensions, const std::vector<std::string>& args);

}  // namespace ondrel::engine
