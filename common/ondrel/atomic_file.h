#pragma once

// Every file the programs write is first written beside its target under a name of its own,
// checked through close and then renamed into place: the target is either wholly its old self or
// wholly the new content. The temporary name carries the writer's process id, so that a later
// run can tell what a killed writer left behind and remove it.

#include <sys/types.h>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace ondrel {

// Marks temporary files and working folders as ours: ".NAME.ondrel-tmp.PID.XXXXXX".
inline constexpr std::string_view kTempMark = ".ondrel-tmp.";

// Creates an empty, private temporary file beside `target` and returns its path. First removes
// what dead writers left in that folder. Throws IoError naming the target.
std::filesystem::path NewTempFileFor(const std::filesystem::path& target);

// Renames the finished `temp` over `target`, with the target's permissions when it exists. On
// failure removes `temp` and throws IoError naming the target and the reason.
void CommitTempFile(const std::filesystem::path& temp, const std::filesystem::path& target);

// Writes `bytes` to a temporary file beside `target`, checking each write and the close, then
// renames it into place. On failure the target is untouched, the temporary file is gone and an
// IoError names the target and the reason.
void WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes);

// The process id a temporary name made by NewTempFileFor carries, or -1 for any other name.
pid_t TempFileOwner(const std::string& filename);

// Whether `pid` names no running process.
bool ProcessIsGone(pid_t pid);

// Removes the temporary files in `folder` that processes no longer running left behind.
void RemoveStaleTempFiles(const std::filesystem::path& folder);

}  // namespace ondrel
