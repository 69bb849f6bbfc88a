#pragma once

// The game sounds (pick up, drop, transmute) replaced as a whole.

#include "commands/project_command.h"
#include "ondrel/wave_set.h"

namespace ondrel::editor {

class GameSoundsCommand : public ProjectCommand {
  public:
    GameSoundsCommand(const Project& project, WaveSet after, const QString& text);
    void Apply(Project& project) override;
    void Revert(Project& project) override;

  private:
    WaveSet before_, after_;
};

}  // namespace ondrel::editor
