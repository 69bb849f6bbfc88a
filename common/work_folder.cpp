#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "ondrel/errors.h"
#include "ondrel/package.h"

namespace ondrel {

namespace {

// Owns the folder for the life of the process. A forked child inherits the object, so only the
// process that made the folder removes it.
class WorkFolder {
  public:
    WorkFolder() : owner_(getpid()) {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) throw IoError("no temporary folder: " + ec.message());
        std::string pattern = (base / "ondrel-XXXXXX").string();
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
