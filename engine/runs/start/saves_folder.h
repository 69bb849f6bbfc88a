#pragma once

#include <filesystem>
#include <string>

namespace ondrel::engine {

// Where saved-game slots go: `override` when given; else a folder named after the package
// `game` (its file name without the extension) inside "saves" beside the executable when that
// folder is (or can be made) writable and the player is not installed (no ../share/ondrel),
// else inside $XDG_DATA_HOME/ondrel/saves, or
// ~/.local/share/ondrel/saves without XDG_DATA_HOME. Creates the folder; throws FatalError when
// it cannot.
std::filesystem::path PrepareSavesFolder(const std::string& override,
                                         const std::filesystem::path& exedir,
                                         const std::filesystem::path& game);

// The folder of the running executable.
std::filesystem::path ExecutableFolder();

}  // namespace ondrel::engine
