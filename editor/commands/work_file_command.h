#pragma once

// A file of the working folder written (a music file chosen for a music entry). A replaced
// file's old bytes stay in the command, so undo writes them back; undoing a new file removes it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commands/project_command.h"

namespace ondrel::editor {

class WorkFileCommand : public ProjectCommand {
  public:
    // `relname` is below the project's working folder ("music/theme.mid").
    WorkFileCommand(const Project& project, std::string relname, std::vector<uint8_t> bytes,
                    const QString& text);

    void Apply(Project& project) override;
    void Revert(Project& project) override;

  private:
    std::string relname_;
    std::optional<std::vector<uint8_t>> before_;
    std::vector<uint8_t> after_;
};

}  // namespace ondrel::editor
