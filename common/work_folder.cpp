#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "ondrel/atomic_file.h"
#include "ondrel/errors.h"
#include "ondrel/package.h"

namespace ondrel {

namespace {

namespace fs = std::filesystem;

const std::string kPrefix = "ondrel-";
// Inside each working folder, locked by its process for as long as it lives: a folder without it
// is not ours, one whose lock is held is in use.
const std::string kMarker = ".ondrel-work-folder";

// The process id in a working folder's name "ondrel-PID-XXXXXX" (exactly so), or -1.
pid_t FolderOwner(const std::string& name) {
    if (!name.starts_with(kPrefix)) return -1;
    const char* first = name.data() + kPrefix.size();
    const char* last = name.data() + name.size();
    pid_t pid = -1;
    const auto [end, ec] = std::from_chars(first, last, pid);
    if (ec != std::errc() || end == last || *end != '-' || pid <= 0) return -1;
    const std::string_view suffix(end + 1, static_cast<std::size_t>(last - end - 1));
    if (suffix.size() != 6 || !std::all_of(suffix.begin(), suffix.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c));
        }))
        return -1;
    return pid;
}

// Working folders of ours whose process was killed before it could remove them.
void RemoveStaleFolders(const fs::path& base) {
    std::error_code ec;
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t owner = FolderOwner(it->path().filename().string());
        if (owner <= 0 || owner == getpid() || !ProcessIsGone(owner)) continue;
        RemoveIfUnlocked(it->path(), it->path() / kMarker);
    }
}

// Owns the folder for the life of the process. A forked child inherits the object, so only the
// process that made the folder removes it.
class WorkFolder {
  public:
    WorkFolder() : owner_(getpid()) {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) throw IoError("no temporary folder: " + ec.message());
        RemoveStaleFolders(base);
        std::string pattern = (base / (kPrefix + std::to_string(owner_) + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw IoError("cannot create a working folder in " + base.string() + ": " +
                          std::strerror(errno));
        path_ = pattern + "/";
        lock_ = open((path_ + kMarker).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (lock_ < 0 || flock(lock_, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            std::filesystem::remove_all(path_, ec);
            throw IoError("cannot lock the working folder " + pattern + ": " +
                          std::strerror(error));
        }
    }
    ~WorkFolder() {
        if (getpid() != owner_) return;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        close(lock_);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::string& path() const { return path_; }

  private:
    pid_t owner_;
    std::string path_;
    int lock_ = -1;
};

}  // namespace

const std::string& GetTempFolder() {
    static const WorkFolder folder;
    return folder.path();
}

}  // namespace ondrel
