/*
 * Applies a group's changes in order and reverts them in reverse, so that a later change may rest
 * on an earlier one.
 */
#include "commands/change_group_command.h"

namespace ondrel::editor {

void ChangeGroupCommand::Apply(Project& project) {
    std::size_t done = 0;
    try {
        for (; done < changes_.size(); ++done) changes_[done]->Apply(project);
    } catch (...) {
        while (done > 0) changes_[--done]->Revert(project);
        // Rethrown only after the rollback, so the project is as it was before the group.
        throw;
    }
}

void ChangeGroupCommand::Revert(Project& project) {
    for (auto it = changes_.rbegin(); it != changes_.rend(); ++it) (*it)->Revert(project);
}

}  // namespace ondrel::editor
