#pragma once

// A package entry added or replaced among the changes kept until Save. A replaced entry's old
// bytes stay in the command, so undo writes them back exactly; undoing an addition deletes the
// entry again.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commands/project_command.h"
#include "ondrel/picture_set.h"
#include "ondrel/wave_set.h"

namespace ondrel::editor {

class PutEntryCommand : public ProjectCommand {
  public:
    // Reads the entry's present bytes from the project's package.
    PutEntryCommand(const Project& project, std::string name, std::vector<uint8_t> bytes,
                    const QString& text);

    void Apply(Project& project) override;
    void Revert(Project& project) override;

  private:
    std::string name_;
    std::optional<std::vector<uint8_t>> before_;
    std::vector<uint8_t> after_;
};

std::unique_ptr<PutEntryCommand> PutPictures(const Project& project, const std::string& name,
                                             const PictureSet& set, const QString& text);
std::unique_ptr<PutEntryCommand> PutWaves(const Project& project, const std::string& name,
                                          const WaveSet& set, const QString& text);

}  // namespace ondrel::editor
