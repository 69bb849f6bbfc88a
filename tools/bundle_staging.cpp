/*
 * Builds an export in a locked folder beside its target and swaps it in at the end. The
 * constructor first clears abandoned folders for the same target. It then makes a fresh folder
 * named with the process id, creates and flocks its marker, and sets bundle() to a "bundle" path
 * inside it, which it does not create. Commit checks the target again, moves an existing export
 * into the staging folder and renames the bundle onto the target. The destructor removes the
 * staging folder, with any replaced export in it, and closes the descriptor that held the lock.
 */
#include "bundle_staging.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "ondrel/atomic_file.h"
#include "ondrel/errors.h"

namespace ondrel::tool {

namespace fs = std::filesystem;

namespace {

const char* const kMarker = ".ondrel-export";

// Staging folders of `target` whose export was killed: named for it, of a process that is gone,
// holding a marker nobody locks.
void RemoveAbandoned(const fs::path& target) {
    const std::string name = target.filename().string();
    std::error_code ec;
    // An unreadable parent folder only ends the search; it is not an error here.
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (!IsTempFileFor(entry, name)) continue;
        const pid_t owner = TempFileOwner(entry);
        // The owner's process id comes from the folder's name. This process's own folders and
        // those of a live process are left alone; RemoveIfUnlocked removes the rest only if the
        // marker's lock can be taken.
        if (owner == ::getpid() || !ProcessIsGone(owner)) continue;
        RemoveIfUnlocked(it->path(), it->path() / kMarker);
    }
}

}  // namespace

bool IsGameBundle(const fs::path& folder, const ExportKind& kind) {
    return fs::is_regular_file(folder / "game.adg") && fs::is_regular_file(folder / kind.player);
}

void RequireReplaceable(const fs::path& target, const ExportKind& kind) {
    std::error_code ec;
    if (fs::symlink_status(target, ec).type() != fs::file_type::not_found &&
        !IsGameBundle(target, kind))
        throw IoError(target.string() + ": exists and is not " + kind.what + "; not replaced");
}

BundleStaging::BundleStaging(const fs::path& target, const ExportKind& kind)
    : target_(target), kind_(kind) {
    RemoveAbandoned(target);
    std::string pattern = (target.parent_path() / ("." + target.filename().string())).string() +
                          std::string(kTempMark) + std::to_string(::getpid()) + ".XXXXXX";
    // mkdtemp replaces the trailing XXXXXX in the string's own buffer, so pattern then holds the
    // new folder's name.
    if (!::mkdtemp(pattern.data()))
        throw IoError(target.string() +
                      ": cannot make a folder beside it: " + std::strerror(errno));
    folder_ = pattern;
    // O_EXCL makes a fresh marker, and O_CLOEXEC keeps the descriptor, and with it the lock, out
    // of programs the tool starts.
    lock_ = ::open((folder_ / kMarker).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (lock_ < 0 || ::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        // errno is saved because close and remove_all can change it.
        const int error = errno;
        if (lock_ >= 0) ::close(lock_);
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        throw IoError(target.string() +
                      ": cannot lock the folder beside it: " + std::strerror(error));
    }
    bundle_ = folder_ / "bundle";
}

BundleStaging::~BundleStaging() {
    std::error_code ignored;
    // The folder is removed while the lock is still held; closing the descriptor afterwards
    // releases the lock.
    fs::remove_all(folder_, ignored);
    ::close(lock_);
}

void BundleStaging::Commit() {
    // The target is checked again because it may have changed while the bundle was being built.
    RequireReplaceable(target_, kind_);
    // An earlier export is moved into the staging folder, where the destructor deletes it along
    // with the rest.
    if (fs::exists(target_)) fs::rename(target_, folder_ / "old");
    fs::rename(bundle_, target_);
}

}  // namespace ondrel::tool
