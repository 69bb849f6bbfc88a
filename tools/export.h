#pragma once

// `ondrel-tool export GAME.adg OUT_DIR [--force] [--web]`: the game with the player and the
// libraries it needs, as OUT_DIR/NAME/ and OUT_DIR/NAME-linux-x86_64.tar.gz, for players who have
// not built Ondrel; with --web the game as a web page instead (export_web.h). NAME is the
// package's file name without its extension.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace ondrel::tool {

// Lints the game first and refuses one with errors, listing them, unless --force is given.
int ExportCommand(const std::vector<std::string>& args, std::ostream& out);

// A folder of ours beside `target`, named so that a later run can tell what a killed export left.
std::filesystem::path NewTempFolderFor(const std::filesystem::path& target);

}  // namespace ondrel::tool
