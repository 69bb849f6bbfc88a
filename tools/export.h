#pragma once

// `ondrel-tool export GAME.adg OUT_DIR [--force] [--web]`: the game with the player and the
// libraries it needs, as OUT_DIR/NAME/ and OUT_DIR/NAME-linux-x86_64.tar.gz, for players who have
// not built Ondrel; with --web the game as a web page instead (export_web.h). NAME is the
// package's file name without its extension.

#include <ostream>
#include <string>
#include <vector>

namespace ondrel::tool {

// Refuses, before any work, an OUT_DIR/NAME (NAME-web) that is not an earlier export of its kind and a NAME a desktop
// entry cannot carry. Then runs the check of `ondrel-tool check` and refuses a game with errors,
// listing them, unless --force is given.
int ExportCommand(const std::vector<std::string>& args, std::ostream& out);

}  // namespace ondrel::tool
