#pragma once

// `ondrel-tool export --web GAME.adg OUT_DIR`: the game as a web page, OUT_DIR/NAME-web/ (the
// page, the player as WebAssembly, the game and its font) and OUT_DIR/NAME-web.zip to upload to
// a game host. The player's page files come from the web build (scripts/web), which puts them
// in web/ beside ondrel-tool.

#include <filesystem>
#include <ostream>
#include <string>

namespace ondrel::tool {

// Writes the page of the already checked `game` (named `name`) as the folder `target`
// (OUT_DIR/NAME-web) and `target`.zip, its MIDI music rendered as for a bundle; says what it
// wrote on `out`.
void ExportWebPage(const std::filesystem::path& game, const std::string& name,
                   const std::filesystem::path& target, std::ostream& out);

}  // namespace ondrel::tool
