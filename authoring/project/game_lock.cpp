#include "project/game_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <sstream>
#include <thread>

#include "ondrel/atomic_file.h"
#include "ondrel/errors.h"

namespace ondrel::editor {

namespace fs = std::filesystem;

namespace {

std::string HostName() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return "unknown";
    return name;
}

LockHolder ReadHolder(int fd) {
    LockHolder holder;
    // The holder writes its name right after taking the lock: give it a moment.
    for (int attempt = 0; attempt < 20; ++attempt) {
        char text[512] = {};
        ssize_t n = pread(fd, text, sizeof text - 1, 0);
        if (n > 0) {
            std::istringstream in(std::string(text, static_cast<std::size_t>(n)));
            long pid = 0;
            if (in >> pid >> holder.host) {
                holder.pid = static_cast<pid_t>(pid);
                return holder;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return holder;
}

// The locks this process holds, so that opening the same game again shares the lock instead of
// locking itself out.
std::map<std::string, std::weak_ptr<GameLock>>& HeldLocks() {
    static std::map<std::string, std::weak_ptr<GameLock>> held;
    return held;
}

bool SameFile(int fd, const fs::path& path) {
    struct stat open, named;
    return fstat(fd, &open) == 0 && stat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace

GameLock::~GameLock() {
    unlink(file_.c_str());
    close(fd_);
}

fs::path LockFileOf(const fs::path& package) {
    fs::path file = fs::absolute(package).lexically_normal();
    file += ".lock";
    return file;
}

LockResult LockGame(const fs::path& package) {
    const fs::path file = LockFileOf(package);
    std::weak_ptr<GameLock>& mine = HeldLocks()[file.string()];
    if (auto held = mine.lock()) return {held, {}};
    auto fail = [&](const std::string& what) {
        return IoError(file.string() + ": " + what + ": " + std::strerror(errno));
    };
    for (int attempt = 0; attempt < 5; ++attempt) {
        int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) throw fail("cannot open the lock file");
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The last holder may have removed the file between our open and our lock.
            if (!SameFile(fd, file)) {
                close(fd);
                continue;
            }
            // Written in place, not through a new file: the lock belongs to this very file.
            const std::string text = std::to_string(getpid()) + " " + HostName() + "\n";
            if (ftruncate(fd, 0) != 0 ||
                pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
                IoError error = fail("cannot write the lock file");
                unlink(file.c_str());
                close(fd);
                throw error;
            }
            auto lock = std::make_shared<GameLock>(fd, file);
            mine = lock;
            return {lock, {}};
        }
        if (errno != EWOULDBLOCK) {
            IoError error = fail("cannot lock");
            close(fd);
            throw error;
        }
        LockHolder holder = ReadHolder(fd);
        close(fd);
        // Locked, but its editor is gone (a program it started kept the file open): take it.
        if (holder.pid > 0 && holder.host == HostName() && ProcessIsGone(holder.pid)) {
            unlink(file.c_str());
            continue;
        }
        return {nullptr, holder};
    }
    throw IoError(file.string() + ": the lock file keeps changing");
}

}  // namespace ondrel::editor
