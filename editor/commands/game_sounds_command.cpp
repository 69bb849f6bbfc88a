/*
 * Replaces the whole sound set: the set present at construction is the undo value and `after_` the
 * redo value, and each one is assigned in full.
 */
#include "commands/game_sounds_command.h"

#include "project/project.h"

namespace ondrel::editor {

namespace {
// Differs from RecordCommand's id, so QUndoStack never offers one kind of command to the other for
// merging.
constexpr int kGameSoundsMergeId = 2;
}

GameSoundsCommand::GameSoundsCommand(const Project& project, WaveSet after, const QString& text,
                                     QString mergekey)
    : ProjectCommand(text),
      before_(project.sounds),
      after_(std::move(after)),
      mergekey_(std::move(mergekey)) {}

void GameSoundsCommand::Apply(Project& project) {
    project.sounds = after_;
}

void GameSoundsCommand::Revert(Project& project) {
    project.sounds = before_;
}

int GameSoundsCommand::id() const {
    // -1 tells QUndoStack never to merge.
    return mergekey_.isEmpty() ? -1 : kGameSoundsMergeId;
}

bool GameSoundsCommand::mergeWith(const QUndoCommand* other) {
    auto* next = dynamic_cast<const GameSoundsCommand*>(other);
    if (!next || next->mergekey_ != mergekey_) return false;
    after_ = next->after_;
    // A merged run that ends where it began, for example a name typed and erased again, is dropped
    // from the stack as obsolete.
    setObsolete(after_ == before_);
    return true;
}

}  // namespace ondrel::editor
