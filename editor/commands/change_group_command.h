#pragma once

// Several changes that one gesture or one OK makes, undone and redone as one step: a renamed
// object's folder and its record, a removed item's slots and entries. Every change is built
// against the project as it is before the group, so each record or entry is named once.

#include <memory>
#include <vector>

#include "commands/project_command.h"

namespace ondrel::editor {

class ChangeGroupCommand : public ProjectCommand {
  public:
    explicit ChangeGroupCommand(const QString& text) : ProjectCommand(text) {}

    void Add(std::unique_ptr<ProjectCommand> change) { changes_.push_back(std::move(change)); }
    bool empty() const { return changes_.empty(); }

    // In order; when one throws, those already applied are reverted before the error goes on.
    void Apply(Project& project) override;
    // In reverse order.
    void Revert(Project& project) override;

  private:
    std::vector<std::unique_ptr<ProjectCommand>> changes_;
};

}  // namespace ondrel::editor
