#pragma once

// The language lines replaced as a whole.

#include "commands/project_command.h"
#include "ondrel/keyvalue.h"

namespace ondrel::editor {

class LanguagesCommand : public ProjectCommand {
  public:
    LanguagesCommand(const Project& project, Lines after, const QString& text);
    void Apply(Project& project) override;
    void Revert(Project& project) override;

  private:
    Lines before_, after_;
};

}  // namespace ondrel::editor
