#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace ondrel::tool {

// Runs every "*.walk" input file of `folder` (in name order) against the game with the `engine`
// program beside this one (`--headless --check`, each with a fresh saves folder), copies their
// TAP lines to `out` and sums up. A play-test still running after `timeoutseconds` is stopped and
// fails. Returns 0 when every play-test passed, 1 otherwise; a folder without play-tests is an
// IoError.
inline constexpr int kDefaultPlaytestSeconds = 600;
int RunPlaytests(const std::string& game, const std::filesystem::path& folder, std::ostream& out,
                 int timeoutseconds = kDefaultPlaytestSeconds);

}  // namespace ondrel::tool
