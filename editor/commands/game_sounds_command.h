#pragma once

// The game sounds (pick up, drop, transmute) replaced as a whole.

#include "commands/project_command.h"
#include "ondrel/wave_set.h"

namespace ondrel::editor {

class GameSoundsCommand : public ProjectCommand {
  public:
    // A non-empty merge key makes later commands with the same key merge into this one, so that
    // typing a sound's name is one step of undo.
    GameSoundsCommand(const Project& project, WaveSet after, const QString& text,
                      QString mergekey = QString());
    void Apply(Project& project) override;
    void Revert(Project& project) override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

  private:
    WaveSet before_, after_;
    QString mergekey_;
};

}  // namespace ondrel::editor
