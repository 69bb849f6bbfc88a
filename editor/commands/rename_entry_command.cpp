/*
 * Renames one package entry, or a whole folder when the names end in '\'. The check that the new
 * name is free runs once, at construction; Apply and Revert only swap the two names.
 */
#include "commands/rename_entry_command.h"

#include <stdexcept>

#include "project/project.h"

namespace ondrel::editor {

namespace {

bool NameTaken(const Project& project, const std::string& name) {
    for (const auto& entry : project.package->EntryNames())
        if (name.ends_with('\\') ? entry.starts_with(name) : entry == name) return true;
    return false;
}

}  // namespace

RenameEntryCommand::RenameEntryCommand(const Project& project, std::string oldname,
                                       std::string newname, const QString& text)
    : ProjectCommand(text), oldname_(std::move(oldname)), newname_(std::move(newname)) {
    // Renaming to the same name is not checked and is not refused.
    if (oldname_ != newname_ && NameTaken(project, newname_))
        throw std::runtime_error("Cannot rename " + oldname_ + " to " + newname_ +
                                 ": that name is already used");
}

void RenameEntryCommand::Apply(Project& project) {
    project.package->RenameEntry(oldname_, newname_);
}

void RenameEntryCommand::Revert(Project& project) {
    // The same rename with the names swapped.
    project.package->RenameEntry(newname_, oldname_);
}

}  // namespace ondrel::editor
