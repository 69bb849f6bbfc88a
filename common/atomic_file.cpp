#include "ondrel/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

#include "ondrel/errors.h"

namespace ondrel {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const fs::path& target, int error) {
    throw IoError(target.string() + ": " + std::strerror(error));
}

// What a file created by the process gets: read and write for all, less the umask.
mode_t NewFileMode() {
    static const mode_t mode = [] {
        const mode_t mask = umask(0);
        umask(mask);
        return 0666 & ~mask;
    }();
    return mode;
}

int WriteAll(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return 0;
}

}  // namespace

pid_t TempFileOwner(const std::string& filename) {
    if (!filename.starts_with('.')) return -1;
    const std::size_t mark = filename.rfind(kTempMark);
    if (mark == std::string::npos) return -1;
    const char* first = filename.data() + mark + kTempMark.size();
    const char* last = filename.data() + filename.size();
    pid_t pid = -1;
    const auto [end, ec] = std::from_chars(first, last, pid);
    if (ec != std::errc() || end == last || *end != '.' || pid <= 0) return -1;
    return pid;
}

bool ProcessIsGone(pid_t pid) {
    return kill(pid, 0) != 0 && errno == ESRCH;
}

void RemoveStaleTempFiles(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const pid_t owner = TempFileOwner(it->path().filename().string());
        struct stat st;
        if (owner <= 0 || owner == getpid() || lstat(it->path().c_str(), &st) != 0 ||
            !S_ISREG(st.st_mode) || st.st_uid != getuid() || !ProcessIsGone(owner))
            continue;
        std::error_code ignored;
        fs::remove(it->path(), ignored);
    }
}

fs::path NewTempFileFor(const fs::path& target) {
    const fs::path folder = target.parent_path();
    RemoveStaleTempFiles(folder);
    std::string name = (folder / ("." + target.filename().string())).string();
    name += kTempMark;
    name += std::to_string(getpid()) + ".XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0) Fail(target, errno);
    close(fd);
    return name;
}

void CommitTempFile(const fs::path& temp, const fs::path& target) {
    struct stat st;
    const mode_t mode = stat(target.c_str(), &st) == 0 ? st.st_mode & 07777 : NewFileMode();
    if (chmod(temp.c_str(), mode) != 0 || std::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        unlink(temp.c_str());
        Fail(target, error);
    }
}

void WriteFileAtomically(const fs::path& target, std::span<const uint8_t> bytes) {
    const fs::path temp = NewTempFileFor(target);
    int error = 0;
    const int fd = open(temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
    } else {
        error = WriteAll(fd, bytes);
        if (close(fd) != 0 && error == 0) error = errno;
    }
    if (error != 0) {
        unlink(temp.c_str());
        Fail(target, error);
    }
    CommitTempFile(temp, target);
}

}  // namespace ondrel
