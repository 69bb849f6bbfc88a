#pragma once

// The base of every change that an editor window makes to the project. A command is applied
// once by ProjectDocument::Push, which reports a failure to the caller before anything reaches
// the undo stack; undo and redo run Revert and Apply again.

#include <QString>
#include <QUndoCommand>

namespace ondrel::editor {

struct Project;
class ProjectDocument;

class ProjectCommand : public QUndoCommand {
  public:
    explicit ProjectCommand(const QString& text) : QUndoCommand(text) {}

    // Carry the change out, or take it back. Both may throw; a command whose Apply throws has
    // changed nothing.
    virtual void Apply(Project& project) = 0;
    virtual void Revert(Project& project) = 0;

    void undo() final;
    void redo() final;

  private:
    friend class ProjectDocument;
    ProjectDocument* document_ = nullptr;  // set when pushed
    bool skipredo_ = false;                // the push's own redo: Push has applied it already
};

}  // namespace ondrel::editor
