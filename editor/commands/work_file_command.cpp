/*
 * Writes one file below the project's working folder as an undoable step. The constructor keeps
 * any existing file's bytes, Apply writes the new bytes, and Revert writes the kept bytes back or
 * deletes the file when none existed.
 */
#include "commands/work_file_command.h"

#include <filesystem>

#include "ondrel/record_file.h"
#include "project/project.h"

namespace ondrel::editor {

WorkFileCommand::WorkFileCommand(const Project& project, std::string relname,
                                 std::vector<uint8_t> bytes, const QString& text)
    : ProjectCommand(text), relname_(std::move(relname)), after_(std::move(bytes)) {
    const std::string path = project.workfolder.path() + relname_;
    std::error_code ec;
    // If the path check fails (the error lands in ec), the file counts as absent, so undo would
    // delete it.
    if (std::filesystem::is_regular_file(path, ec)) before_ = ReadFileBytes(path);
}

void WorkFileCommand::Apply(Project& project) {
    WriteFileBytes(project.workfolder.path() + relname_, after_);
}

void WorkFileCommand::Revert(Project& project) {
    const std::string path = project.workfolder.path() + relname_;
    if (before_) {
        WriteFileBytes(path, *before_);
    } else {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
}

}  // namespace ondrel::editor
