#pragma once

// One package entry renamed, or with both names ending in '\' every entry of a folder; the game
// file sees it at Save.

#include <string>

#include "commands/project_command.h"

namespace ondrel::editor {

class RenameEntryCommand : public ProjectCommand {
  public:
    // Throws when the new name is taken, so that no entry is ever overwritten.
    RenameEntryCommand(const Project& project, std::string oldname, std::string newname,
                       const QString& text);

    void Apply(Project& project) override;
    void Revert(Project& project) override;

  private:
    std::string oldname_, newname_;
};

}  // namespace ondrel::editor
