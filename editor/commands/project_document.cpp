/*
 * Owns the undo stack and runs every change to the project. Push applies a command before the
 * stack takes it, and the command's first redo then does nothing. Later undo and redo come back
 * through AfterUndoOrRedo. Every push, undo, redo, reset and save writes the working state for
 * recovery, and all except a save emit `changed`.
 */
#include "commands/project_document.h"

#include "commands/record_command.h"
#include "project/recovery.h"

namespace ondrel::editor {

ProjectDocument::ProjectDocument(Project& project, QObject* parent)
    : QObject(parent), project_(project) {}

void ProjectDocument::Push(std::unique_ptr<ProjectCommand> command) {
    // Applied first, so a throw leaves the stack untouched and the unique_ptr deletes the command.
    command->Apply(project_);
    command->document_ = this;
    // QUndoStack::push calls redo() at once; this flag makes that call do nothing, because the
    // command has already been applied.
    command->skipredo_ = true;
    // The stack now owns the command.
    stack_.push(command.release());
    KeepState();
    Q_EMIT changed();
}

bool ProjectDocument::PushRecord(RecordRef ref, std::vector<uint8_t> after, const QString& text,
                                 const QString& mergekey) {
    std::vector<uint8_t> before = StoredRecord(project_, ref);
    // An unchanged record makes no undo step.
    if (before == after) return false;
    Push(std::make_unique<RecordCommand>(ref, std::move(before), std::move(after), text,
                                         mergekey));
    return true;
}

void ProjectDocument::AfterUndoOrRedo(ProjectCommand& command, bool undo) {
    try {
        if (undo)
            command.Revert(project_);
        else
            command.Apply(project_);
    } catch (const std::exception& e) {
        // Reported, not rethrown, because QUndoStack offers no caller to catch it; the state is
        // still kept and `changed` still emitted.
        Q_EMIT failed((undo ? "Undo " : "Redo ") + command.text() + ": " + e.what());
    }
    KeepState();
    Q_EMIT changed();
}

void ProjectDocument::Reset(bool saved) {
    // Deletes every command, so nothing is left to undo.
    stack_.clear();
    if (saved) project_.MarkSaved();
    // Cleared so that the next failure to keep state is reported again.
    keepfailed_ = false;
    KeepState();
    Q_EMIT changed();
}

void ProjectDocument::MarkSaved() {
    project_.MarkSaved();
    // The present stack index becomes the clean one until the next push, undo or redo.
    stack_.setClean();
    KeepState();
}

void ProjectDocument::KeepState() {
    // With no project open there is nothing to keep.
    if (!project_.IsOpen()) return;
    try {
        KeepWorkingState(project_, HasUnsavedChanges());
        keepfailed_ = false;
    } catch (const std::exception& e) {
        // Said once, not at every keystroke; editing goes on.
        if (!keepfailed_)
            Q_EMIT failed(QString("Unsaved changes cannot be kept for recovery: ") + e.what());
        keepfailed_ = true;
    }
}

bool ProjectDocument::HasUnsavedChanges() const {
    // The project's own flag covers changes recovered after a crash, which Reset(false) leaves
    // with an empty, clean stack.
    return project_.IsOpen() && (!stack_.isClean() || project_.HasUnsavedChanges());
}

void ProjectCommand::redo() {
    // Only the first redo, the one made by push, is skipped; after that the flag stays false.
    if (skipredo_) {
        skipredo_ = false;
        return;
    }
    // Null for a command never passed through Push.
    if (document_) document_->AfterUndoOrRedo(*this, false);
}

void ProjectCommand::undo() {
    if (document_) document_->AfterUndoOrRedo(*this, true);
}

}  // namespace ondrel::editor
