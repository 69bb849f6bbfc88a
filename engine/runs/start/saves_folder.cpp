#include "runs/start/saves_folder.h"

#include <unistd.h>

#include <cstdlib>

#include "state/fatal.h"

namespace ondrel::engine {

namespace fs = std::filesystem;

namespace {

bool Writable(const fs::path& dir) {
    return access(dir.c_str(), W_OK | X_OK) == 0;
}

fs::path UserDataSaves() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return fs::path(xdg) / "ondrel" / "saves";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "ondrel" / "saves";
}

// Slots of different games must not meet: each game gets a folder named after its package.
fs::path GameFolder(const fs::path& game) {
    const fs::path stem = game.filename().stem();
    return stem.empty() ? game.filename() : stem;
}

fs::path ChooseFolder(const std::string& override, const fs::path& exedir, const fs::path& game) {
    if (!override.empty()) return override;
    fs::path beside = exedir / "saves";
    std::error_code ec;
    // An installed player (its files in ../share/ondrel) keeps slots out of the system's bin
    // folder even when it may write there, as root may.
    const bool installed = fs::is_directory(exedir / ".." / "share" / "ondrel", ec);
    if (!installed && (fs::is_directory(beside, ec) ? Writable(beside) : Writable(exedir)))
        return beside / GameFolder(game);
    return UserDataSaves() / GameFolder(game);
}

}  // namespace

fs::path PrepareSavesFolder(const std::string& override, const fs::path& exedir,
                            const fs::path& game) {
    fs::path folder = ChooseFolder(override, exedir, game);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder))
        throw FatalError("Error", "Cannot create the saved-games folder " + folder.string() +
                                      (ec ? ": " + ec.message() : ""));
    return folder;
}

fs::path ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

}  // namespace ondrel::engine
