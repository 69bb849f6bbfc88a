/*
 * Replaces one record by stored bytes: Apply decodes `after_` into the record and Revert decodes
 * `before_`. Commands with the same record and non-empty merge key fold into the first one.
 */
#include "commands/record_command.h"

namespace ondrel::editor {

namespace {
// Differs from GameSoundsCommand's id, so the two kinds never merge.
constexpr int kRecordMergeId = 1;
}

RecordCommand::RecordCommand(RecordRef ref, std::vector<uint8_t> before,
                             std::vector<uint8_t> after, const QString& text, QString mergekey)
    : ProjectCommand(text),
      ref_(ref),
      before_(std::move(before)),
      after_(std::move(after)),
      mergekey_(std::move(mergekey)) {}

void RecordCommand::Apply(Project& project) {
    RestoreRecord(project, ref_, after_);
}

void RecordCommand::Revert(Project& project) {
    RestoreRecord(project, ref_, before_);
}

int RecordCommand::id() const {
    return mergekey_.isEmpty() ? -1 : kRecordMergeId;
}

bool RecordCommand::mergeWith(const QUndoCommand* other) {
    auto* next = dynamic_cast<const RecordCommand*>(other);
    // Merging needs both the same record and the same key.
    if (!next || next->ref_ != ref_ || next->mergekey_ != mergekey_) return false;
    after_ = next->after_;
    // Typing that returns the record to its first bytes leaves an obsolete command, which the
    // stack drops.
    setObsolete(after_ == before_);
    return true;
}

}  // namespace ondrel::editor
