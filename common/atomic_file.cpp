/*
 * Writes a file by creating a locked temporary file beside the target, filling it and renaming it
 * over the target, and clears away temporary files left by writers that are no longer running.
 * NewTempFileFor checks the target, sweeps stale temporaries through RemoveStaleTempFilesFor,
 * creates the file with mkostemp and takes an exclusive flock whose descriptor the process-wide
 * HeldLocks keeps open. Each NewTempFileFor must be followed by CommitTempFile or DiscardTempFile:
 * both close that descriptor, and only then can a later sweep take the lock. WriteFileAtomically
 * runs the whole sequence for bytes already in memory.
 */
#include "ondrel/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <map>
#include <mutex>
#include <system_error>

#include "ondrel/errors.h"

namespace ondrel {

namespace fs = std::filesystem;

namespace {

// Turns an errno value into an IoError naming the target; callers save errno first when a later
// close or unlink could overwrite it.
[[noreturn]] void Fail(const fs::path& target, int error) {
    throw IoError(target.string() + ": " + std::strerror(error));
}

// What a file created by the process gets: read and write for all, less the umask.
mode_t NewFileMode() {
    // The umask can only be read by setting it, so it is set to 0 and put straight back; the
    // result is computed once, so under a umask of 022 every later call gives 0644.
    static const mode_t mode = [] {
        const mode_t mask = umask(0);
        umask(mask);
        return 0666 & ~mask;
    }();
    return mode;
}

// Loops because write may take fewer bytes than offered; an interrupted write is retried, any
// other failure returns its errno, and 0 means every byte went.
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

// Only the final path component is measured: with suffix 0 a name of up to kMaxTargetNameBytes
// bytes passes, and each byte of suffix lowers that limit by one.
void CheckTarget(const fs::path& target, std::size_t suffix) {
    const std::size_t name = target.filename().string().size();
    if (name + suffix > kMaxTargetNameBytes)
        throw IoError(target.string() + ": a name of " + std::to_string(name) +
                      " bytes, longer than the " + std::to_string(kMaxTargetNameBytes - suffix) +
                      " that leave room for the temporary name it is written under");
    struct stat st;
    // lstat sees a symbolic link as itself rather than what it leads to; a missing target passes
    // because the rename will create it, while any other lstat error throws.
    if (lstat(target.c_str(), &st) != 0) {
        if (errno == ENOENT) return;
        Fail(target, errno);
    }
    if (S_ISREG(st.st_mode)) return;
    const char* what = S_ISDIR(st.st_mode)                          ? "a folder"
                       : S_ISLNK(st.st_mode)                        ? "a symbolic link"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                       : S_ISFIFO(st.st_mode)                       ? "a FIFO"
                       : S_ISSOCK(st.st_mode)                       ? "a socket"
                                                                    : "not a regular file";
    // A link is not followed: writing through it would land somewhere the caller did not name.
    throw IoError(target.string() + ": is " + what +
                  (S_ISLNK(st.st_mode) ? "; give the path of the file it leads to"
                                       : "; only a regular file is replaced"));
}

// Takes the digits after the last kTempMark up to the next dot: ".a.ondrel-tmp.4242.Ab12Cd" gives
// 4242, while a name without a leading dot or the mark, without digits, without a dot after them
// or with a pid of 0 gives -1.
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

// Signal 0 sends nothing but reports whether the process exists; only ESRCH counts as gone, so
// EPERM, a process of another user, counts as alive.
bool ProcessIsGone(pid_t pid) {
    return kill(pid, 0) != 0 && errno == ESRCH;
}

namespace {

constexpr std::size_t kSuffixLength = 6;  // mkstemp's XXXXXX

// Exactly six characters, each a letter or digit as isalnum judges them.
bool IsSuffix(std::string_view s) {
    return s.size() == kSuffixLength && std::all_of(s.begin(), s.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c));
           });
}

// The locks of the temporary files this process is writing, held until each is committed or
// discarded: a cleaner that cannot take the lock leaves the file alone, whatever its name says.
class HeldLocks {
  public:
    void Hold(const std::string& path, int fd) {
        std::lock_guard guard(mutex_);
        fds_.emplace(path, fd);
    }
    // Closing the descriptor drops its flock; an unknown path is ignored, so releasing twice does
    // nothing.
    void Release(const std::string& path) {
        std::lock_guard guard(mutex_);
        auto it = fds_.find(path);
        if (it == fds_.end()) return;
        close(it->second);
        fds_.erase(it);
    }

  private:
    std::mutex mutex_;
    std::map<std::string, int> fds_;
};

// A function-local static, built on first use, so every call in the process shares one map.
HeldLocks& Locks() {
    static HeldLocks locks;
    return locks;
}

}  // namespace

// For target "save.dat", ".save.dat.ondrel-tmp.77.aB3xYz" and
// ".save.dat.ondrel-tmp.77.aB3xYz.Q1w2E3" match, but ".save.dat.ondrel-tmp.77.ab" does not; an
// empty target never matches.
bool IsTempFileFor(const std::string& filename, const std::string& target) {
    const std::string start = "." + target + std::string(kTempMark);
    if (target.empty() || !filename.starts_with(start)) return false;
    std::string_view rest = std::string_view(filename).substr(start.size());
    pid_t pid = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    if (ec != std::errc() || pid <= 0 || end == rest.data() + rest.size() || *end != '.')
        return false;
    rest = rest.substr(static_cast<std::size_t>(end - rest.data()) + 1);
    // libzip writes the archive under a name of its own beside ours, one more suffix on.
    if (rest.size() == 2 * kSuffixLength + 1 && rest[kSuffixLength] == '.')
        return IsSuffix(rest.substr(0, kSuffixLength)) && IsSuffix(rest.substr(kSuffixLength + 1));
    return IsSuffix(rest);
}

// lstat keeps a symbolic link from passing as what it leads to; only a regular file or folder
// owned by the real user id goes on.
bool RemoveIfUnlocked(const fs::path& path, const fs::path& lockfile) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || st.st_uid != getuid() ||
        !(S_ISDIR(st.st_mode) || S_ISREG(st.st_mode)))
        return false;
    const bool isfolder = S_ISDIR(st.st_mode);
    // O_NOFOLLOW refuses a link as the lock file and O_NONBLOCK keeps open from waiting on a FIFO;
    // a read-only descriptor is enough for flock.
    const int fd = open(lockfile.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat lockst;
    bool removed = false;
    // LOCK_NB makes a held lock fail at once instead of waiting, so a living writer's file is left
    // alone.
    if (fstat(fd, &lockst) == 0 && S_ISREG(lockst.st_mode) && lockst.st_uid == getuid() &&
        flock(fd, LOCK_EX | LOCK_NB) == 0) {
        std::error_code ignored;
        // Errors are swallowed: a folder counts as removed when anything was deleted, a file when
        // remove reports it went.
        removed = isfolder ? fs::remove_all(path, ignored) > 0 : fs::remove(path, ignored);
    }
    close(fd);
    return removed;
}

void RemoveStaleTempFilesFor(const fs::path& target) {
    const fs::path folder = target.parent_path();
    const std::string name = target.filename().string();
    std::error_code ec;
    // An empty parent means the working folder; an error opening or stepping through it ends the
    // sweep quietly.
    for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (!IsTempFileFor(entry, name)) continue;
        const pid_t owner = TempFileOwner(entry);
        // Skips this process's own temporaries and any whose owner is not known to be gone.
        if (owner == getpid() || !ProcessIsGone(owner)) continue;
        // The temporary is its own lock file, since NewTempFileFor locks the file itself.
        RemoveIfUnlocked(it->path(), it->path());
    }
}

fs::path NewTempFileFor(const fs::path& target) {
    CheckTarget(target);
    const fs::path folder = target.parent_path();
    RemoveStaleTempFilesFor(target);
    // Builds folder/.NAME.ondrel-tmp.PID.XXXXXX; mkostemp overwrites the six X inside name, which
    // is why it is a mutable string.
    std::string name = (folder / ("." + target.filename().string())).string();
    name += kTempMark;
    name += std::to_string(getpid()) + ".XXXXXX";
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) Fail(target, errno);
    // If the lock cannot be had at once, the new file is closed and unlinked before throwing, with
    // errno saved beforehand.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        unlink(name.c_str());
        Fail(target, error);
    }
    // The descriptor stays open only to keep the lock; writing goes through a separate open of the
    // path.
    Locks().Hold(name, fd);
    return name;
}

void DiscardTempFile(const fs::path& temp) {
    // Unlinking before releasing means no sweep can ever find the file existing and unlocked.
    unlink(temp.c_str());
    Locks().Release(temp.string());
}

void CommitTempFile(const fs::path& temp, const fs::path& target) {
    try {
        CheckTarget(target);  // again: something else may have appeared there meanwhile
    } catch (...) {
        // The refused temporary goes too, and the same exception is rethrown.
        DiscardTempFile(temp);
        throw;
    }
    struct stat st;
    // An existing target's bits, setuid, setgid and sticky included, carry over; a new target gets
    // NewFileMode instead of mkostemp's 0600.
    const mode_t mode = lstat(target.c_str(), &st) == 0 ? st.st_mode & 07777 : NewFileMode();
    if (chmod(temp.c_str(), mode) != 0 || std::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        DiscardTempFile(temp);
        Fail(target, error);
    }
    // Released only after the rename, so the file stays locked for as long as its temporary name
    // exists.
    Locks().Release(temp.string());
}

void WriteFileAtomically(const fs::path& target, std::span<const uint8_t> bytes) {
    const fs::path temp = NewTempFileFor(target);
    int error = 0;
    const int fd = open(temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
    } else {
        error = WriteAll(fd, bytes);
        // close may report a deferred write error, so it is checked, but an earlier write error
        // takes precedence.
        if (close(fd) != 0 && error == 0) error = errno;
    }
    if (error != 0) {
        DiscardTempFile(temp);
        Fail(target, error);
    }
    CommitTempFile(temp, target);
}

}  // namespace ondrel
