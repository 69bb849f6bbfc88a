/*
 * Copies the named entries' bytes at construction and deletes them on Apply; Revert saves those
 * copies back. Only names found when the command is built are kept, so Apply and Revert always
 * touch the same set.
 */
#include "commands/delete_entries_command.h"

#include "project/project.h"

namespace ondrel::editor {

DeleteEntriesCommand::DeleteEntriesCommand(const Project& project,
                                           const std::vector<std::string>& names,
                                           const QString& text)
    : ProjectCommand(text) {
    for (const auto& name : names)
        if (auto bytes = project.package->OpenEntry(name))
            entries_.emplace_back(name, std::move(*bytes));
}

void DeleteEntriesCommand::Apply(Project& project) {
    std::vector<std::string> names;
    for (const auto& entry : entries_) names.push_back(entry.first);
    // Nothing was found, so the package is not called.
    if (!names.empty()) project.package->DeleteEntriesNamed(names);
}

void DeleteEntriesCommand::Revert(Project& project) {
    if (!entries_.empty()) project.package->SaveEntries(entries_);
}

std::vector<std::string> EntriesInFolder(const Project& project, const std::string& folder) {
    std::vector<std::string> names;
    // A prefix match, so entries in subfolders of `folder` are included too.
    for (auto& name : project.package->EntryNames())
        if (name.starts_with(folder)) names.push_back(std::move(name));
    return names;
}

}  // namespace ondrel::editor
