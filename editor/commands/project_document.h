#pragma once

// The open game and its one undo stack. Every window changes the project only through Push, and
// refreshes itself on `changed`, which follows every push, undo and redo. After each of them the
// working state is written for recovery.

#include <QObject>
#include <QUndoStack>
#include <memory>

#include "commands/project_command.h"
#include "commands/record_ref.h"
#include "ondrel/record_codec.h"
#include "project/project.h"

namespace ondrel::editor {

class ProjectDocument : public QObject {
    Q_OBJECT

  public:
    explicit ProjectDocument(Project& project, QObject* parent = nullptr);

    Project& project() { return project_; }
    const Project& project() const { return project_; }
    QUndoStack* stack() { return &stack_; }

    // Applies the command and puts it on the stack. When Apply throws, the exception reaches
    // the caller and the stack is unchanged.
    void Push(std::unique_ptr<ProjectCommand> command);

    // Replaces the record that `ref` names; commands with the same non-empty merge key and
    // record merge into one (typing in one box). Returns false when the record is unchanged.
    template <class R>
    bool SetRecord(RecordRef ref, const R& after, const QString& text,
                   const QString& mergekey = QString());

    // A new game was loaded or created: nothing to undo, and nothing unsaved unless `saved` is
    // false (changes recovered after a crash).
    void Reset(bool saved = true);
    // The game was saved.
    void MarkSaved();
    bool HasUnsavedChanges() const;

  Q_SIGNALS:
    void changed();
    // An undo or redo could not be carried out (the package could not be written).
    void failed(const QString& message);

  private:
    friend class ProjectCommand;
    void AfterUndoOrRedo(ProjectCommand& command, bool undo);
    bool PushRecord(RecordRef ref, std::vector<uint8_t> after, const QString& text,
                    const QString& mergekey);
    // Writes the working state where a later editor can recover it after a crash.
    void KeepState();

    Project& project_;
    QUndoStack stack_;
    bool keepfailed_ = false;
};

template <class R>
bool ProjectDocument::SetRecord(RecordRef ref, const R& after, const QString& text,
                                const QString& mergekey) {
    if (!HoldsRecord<R>(ref.table)) throw std::logic_error("record of the wrong table");
    return PushRecord(ref, EncodeRecord(after), text, mergekey);
}

}  // namespace ondrel::editor
