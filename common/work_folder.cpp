#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The process id in a working folder's name "ondrel-PID-XXXXXX", or -1.
pid_t FolderOwner(const std::string& name) {
    if (!name.starts_with(kPrefix)) return -1;
    const char* first = name.data() + kPrefix.size();
    const char* last = name.data() + name.size();
    pid_t pid = -1;
    const auto [end, ec] = std::from_chars(first, last, pid);
    if (ec != std::errc() || end == last || *end != '-' || pid <= 0) return -1;
    return pid;
}

// Working folders of ours whose process was killed before it could remove them.
void RemoveStaleFolders(const fs::path& base) {
    std::error_code ec;
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t owner = FolderOwner(it->path().filename().string());
        struct stat st;
        if (owner <= 0 || lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
            st.st_uid != getuid() || !ProcessIsGone(owner))
            continue;
        std::error_code ignored;
        fs::remove_all(it->path(), ignored);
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
    }
    ~WorkFolder() {
        if (getpid() != owner_) return;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::string& path() const { return path_; }

  private:
    pid_t owner_;
    std::string path_;
};

}  // namespace

const std::string& GetTempFolder() {
    static const WorkFolder folder;
    return folder.path();
}

}  // namespace ondrel
