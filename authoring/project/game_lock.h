#pragma once

// One editor per game: an open game is locked through a file beside it ("game.adg.lock") that
// the editor holds with flock and that names its process and host. The system drops the lock of
// a process that ends in any way, so a crashed editor never keeps a game locked.

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

namespace ondrel::editor {

class GameLock {
  public:
    GameLock(int fd, std::filesystem::path file) : fd_(fd), file_(std::move(file)) {}
    ~GameLock();  // removes the lock file and releases the lock
    GameLock(const GameLock&) = delete;
    GameLock& operator=(const GameLock&) = delete;

  private:
    int fd_;
    std::filesystem::path file_;
};

// Who holds the lock of a game.
struct LockHolder {
    pid_t pid = 0;
    std::string host;
};

struct LockResult {
    std::shared_ptr<GameLock> lock;  // null when another editor holds the game
    LockHolder holder;               // that editor
};

std::filesystem::path LockFileOf(const std::filesystem::path& package);

// Takes the lock of the game at `package`. A process that holds it already gets its own lock
// back. A lock whose named holder no longer runs on this host is taken over. Throws IoError naming
// the lock file when it cannot be made.
LockResult LockGame(const std::filesystem::path& package);

}  // namespace ondrel::editor
