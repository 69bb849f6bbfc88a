#pragma once

// Every file the programs write is first written beside its target under a name of its own,
// checked through close and then renamed into place: the target is either wholly its old self or
// wholly the new content. The temporary name carries the writer's process id, so that a later
// run can tell what a killed writer left behind and remove it.

#include <sys/types.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace ondrel {

// Marks temporary files and working folders as ours: ".NAME.ondrel-tmp.PID.XXXXXX".
inline constexpr std::string_view kTempMark = ".ondrel-tmp.";

// The longest name a file may have on the file systems we run on, and the longest a target may
// have so that its temporary name, with the longest process id (7 digits), still fits.
inline constexpr std::size_t kMaxNameBytes = 255;
inline constexpr std::size_t kMaxTargetNameBytes =
    kMaxNameBytes - (1 + kTempMark.size() + 7 + 1 + 6);

// Only a regular file, or nothing, is ever replaced: throws IoError naming `target` when a
// folder, device, FIFO, socket or symbolic link sits there, or when its name leaves no room for
// the temporary name (with `suffix` more bytes a writer adds to it).
void CheckTarget(const std::filesystem::path& target, std::size_t suffix = 0);

// Creates an empty, private temporary file beside `target` and returns its path; the process
// holds a lock on it until CommitTempFile or DiscardTempFile. First refuses a target that
// CheckTarget refuses, then removes what dead writers of the same target left. Throws IoError
// naming the target.
std::filesystem::path NewTempFileFor(const std::filesystem::path& target);

// Removes a temporary file that will not be committed, and lets go of its lock.
void DiscardTempFile(const std::filesystem::path& temp);

// Renames the finished `temp` over `target`, with the target's permissions when it exists. On
// failure (CheckTarget's refusal included) removes `temp` and throws IoError naming the
// target and the reason.
void CommitTempFile(const std::filesystem::path& temp, const std::filesystem::path& target);

// Writes `bytes` to a temporary file beside `target`, checking each write and the close, then
// renames it into place. On failure the target is untouched, the temporary file is gone and an
// IoError names the target and the reason.
void WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes);

// The process id a temporary name made by NewTempFileFor carries, or -1 for any other name.
pid_t TempFileOwner(const std::string& filename);

// Whether `pid` names no running process.
bool ProcessIsGone(pid_t pid);

// Whether `filename` is exactly a temporary name NewTempFileFor (or libzip beside it) makes for a
// target named `target`: ".TARGET.ondrel-tmp.PID.XXXXXX[.XXXXXX]".
bool IsTempFileFor(const std::string& filename, const std::string& target);

// Removes the temporary files of `target` that writers no longer running left behind: only names
// IsTempFileFor accepts, regular files of this user, whose lock can be taken.
void RemoveStaleTempFilesFor(const std::filesystem::path& target);

// Removes `path` (a regular file of this user, or a folder of this user with its contents) when
// the lock on `lockfile` can be taken, that is when no living writer holds it. Returns whether it
// went.
bool RemoveIfUnlocked(const std::filesystem::path& path, const std::filesystem::path& lockfile);

}  // namespace ondrel
