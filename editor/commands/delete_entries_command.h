#pragma once

// Package entries deleted by exact name (from the game file only at Save). Their bytes stay in
// the command, so undo puts every one of them back as it was.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "commands/project_command.h"

namespace ondrel::editor {

class DeleteEntriesCommand : public ProjectCommand {
  public:
    // Reads the entries' bytes from the project's package; names it does not hold are skipped.
    DeleteEntriesCommand(const Project& project, const std::vector<std::string>& names,
                         const QString& text);

    void Apply(Project& project) override;
    void Revert(Project& project) override;

  private:
    std::vector<std::pair<std::string, std::vector<uint8_t>>> entries_;
};

// The names of the package's entries below `folder` ("objects\chest\"), in stored order.
std::vector<std::string> EntriesInFolder(const Project& project, const std::string& folder);

}  // namespace ondrel::editor
