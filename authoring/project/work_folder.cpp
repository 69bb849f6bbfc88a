/*
 * Manages scratch folders: a temporary one that lives as long as its WorkFolder, or a kept one
 * that holds an owner lock and a "game" file naming its package, which a later process can adopt.
 * Ownership is an exclusive flock on "owner.lock" held through ownerfd_. The folder is deleted and
 * the lock released when the object is destroyed or assigned over. A moved-from object owns
 * nothing.
 */
#include "project/work_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "ondrel/atomic_file.h"
#include "ondrel/errors.h"
#include "ondrel/package.h"
#include "ondrel/record_file.h"

namespace ondrel::editor {

namespace fs = std::filesystem;

namespace {

constexpr const char* kOwnerLock = "owner.lock";
constexpr const char* kGameFile = "game";

// The folder's owner lock, or -1 when another process holds it.
int TakeOwnerLock(const fs::path& folder) {
    const fs::path file = folder / kOwnerLock;
    // A flock lock belongs to the open file, so it lasts until fd is closed. LOCK_NB returns at
    // once instead of waiting for another holder.
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) throw IoError(file.string() + ": cannot open: " + std::strerror(errno));
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    close(fd);
    return -1;
}

// A new folder under `parent` with an empty "music" subfolder.
fs::path MakeFolder(const fs::path& parent, const std::string& stem) {
    // The counter is shared by every call in the process and only grows. A name already taken
    // makes create_directory return false without an error, and the loop tries the next number.
    static int counter = 0;
    std::error_code ec;
    fs::create_directories(parent, ec);
    for (;;) {
        fs::path candidate = parent / (stem + std::to_string(counter++));
        if (fs::create_directory(candidate, ec)) {
            if (!fs::create_directory(candidate / "music", ec))
                throw IoError((candidate / "music").string() +
                              ": cannot create folder: " + ec.message());
            return candidate;
        }
        if (ec) throw IoError(candidate.string() + ": cannot create folder: " + ec.message());
    }
}

}  // namespace

WorkFolder WorkFolder::Create() {
    WorkFolder folder;
    folder.path_ = MakeFolder(GetTempFolder(), "game").string() + "/";
    return folder;
}

WorkFolder WorkFolder::CreateKept(const fs::path& parent, const std::string& package) {
    WorkFolder folder;
    // The process id in the stem keeps the folders of editors running at the same time apart.
    const fs::path made = MakeFolder(parent, "game-" + std::to_string(getpid()) + "-");
    folder.path_ = made.string() + "/";
    folder.ownerfd_ = TakeOwnerLock(made);
    // Throwing destroys `folder`, whose path is already set, so the new folder is removed again.
    if (folder.ownerfd_ < 0) throw IoError(made.string() + ": held by another process");
    WriteFileAtomically(made / kGameFile,
                        std::span(reinterpret_cast<const uint8_t*>(package.data()), package.size()));
    return folder;
}

std::optional<WorkFolder> WorkFolder::Adopt(const fs::path& folder) {
    int fd = TakeOwnerLock(folder);
    if (fd < 0) return std::nullopt;
    WorkFolder adopted;
    adopted.path_ = folder.string() + "/";
    adopted.ownerfd_ = fd;
    return adopted;
}

std::string GameOfKeptFolder(const fs::path& folder) {
    std::error_code ec;
    // A folder without the "game" file yields an empty string.
    if (!fs::is_regular_file(folder / kGameFile, ec)) return {};
    std::vector<uint8_t> bytes = ReadFileBytes((folder / kGameFile).string());
    return std::string(bytes.begin(), bytes.end());
}

WorkFolder::~WorkFolder() {
    remove();
}

WorkFolder::WorkFolder(WorkFolder&& other) noexcept
    : path_(std::move(other.path_)), ownerfd_(other.ownerfd_) {
    other.path_.clear();
    other.ownerfd_ = -1;
}

WorkFolder& WorkFolder::operator=(WorkFolder&& other) noexcept {
    if (this != &other) {
        remove();
        path_ = std::move(other.path_);
        ownerfd_ = other.ownerfd_;
        other.path_.clear();
        other.ownerfd_ = -1;
    }
    return *this;
}

void WorkFolder::remove() noexcept {
    if (!path_.empty()) {
        std::error_code ec;
        // The folder is removed before the lock is closed, so no other process can take the lock
        // on a half-removed folder. Errors are ignored.
        fs::remove_all(path_, ec);
        path_.clear();
    }
    if (ownerfd_ >= 0) close(ownerfd_);
    ownerfd_ = -1;
}

}  // namespace ondrel::editor
