#pragma once

// One record replaced by another, kept as stored bytes before and after.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "commands/project_command.h"
#include "commands/record_ref.h"
#include "ondrel/record_codec.h"

namespace ondrel::editor {

class RecordCommand : public ProjectCommand {
  public:
    // A non-empty merge key makes later commands on the same record and key merge into this
    // one, so that a run of keystrokes in one box is one step of undo.
    RecordCommand(RecordRef ref, std::vector<uint8_t> before, std::vector<uint8_t> after,
                  const QString& text, QString mergekey = QString());

    void Apply(Project& project) override;
    void Revert(Project& project) override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

  private:
    RecordRef ref_;
    std::vector<uint8_t> before_, after_;
    QString mergekey_;
};

// A change of the record that `ref` names to `after`, for a ChangeGroupCommand. Every change of
// a group is made against the project as it is before the group: name each record once.
template <class R>
std::unique_ptr<RecordCommand> RecordChange(const Project& project, RecordRef ref, const R& after,
                                            const QString& text = QString()) {
    if (!HoldsRecord<R>(ref.table)) throw std::logic_error("record of the wrong table");
    return std::make_unique<RecordCommand>(ref, StoredRecord(project, ref), EncodeRecord(after),
                                           text);
}

}  // namespace ondrel::editor
