/*
 * Owns a temporary folder with a unique name and a music subfolder. The folder and everything in
 * it are deleted when the owner is destroyed or assigned over. Moves pass ownership and leave the
 * source empty, so only one WorkFolder removes a given path.
 */
#include "project/work_folder.h"

#include <filesystem>
#include <system_error>

#include "ondrel/errors.h"
#include "ondrel/package.h"

namespace ondrel::editor {

namespace fs = std::filesystem;

WorkFolder WorkFolder::Create() {
    // The counter runs across all calls. A name already taken on disk makes create_directory
    // return false with no error, and the loop tries the next number.
    static int counter = 0;
    std::error_code ec;
    for (;;) {
        fs::path candidate = fs::path(GetTempFolder()) / ("game" + std::to_string(counter++));
        if (fs::create_directory(candidate, ec)) {
            WorkFolder folder;
            folder.path_ = candidate.string() + "/";
            // If this throws, the local folder is destroyed and its destructor removes the
            // directory just made.
            if (!fs::create_directory(candidate / "music", ec))
                throw IoError((candidate / "music").string() +
                              ": cannot create folder: " + ec.message());
            return folder;
        }
        if (ec) throw IoError(candidate.string() + ": cannot create folder: " + ec.message());
    }
}

WorkFolder::~WorkFolder() {
    remove();
}

WorkFolder::WorkFolder(WorkFolder&& other) noexcept : path_(std::move(other.path_)) {
    other.path_.clear();
}

WorkFolder& WorkFolder::operator=(WorkFolder&& other) noexcept {
    if (this != &other) {
        remove();
        path_ = std::move(other.path_);
        other.path_.clear();
    }
    return *this;
}

void WorkFolder::remove() noexcept {
    // An empty path means the folder was moved from or already removed; errors from remove_all are
    // ignored.
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
    path_.clear();
}

}  // namespace ondrel::editor
