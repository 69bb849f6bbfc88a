/*
 * Puts named bytes into the package and takes them back on undo. The entry's bytes are read at
 * construction; an empty optional means the entry did not exist, so Revert deletes it instead of
 * writing old bytes.
 */
#include "commands/put_entry_command.h"

#include "project/project.h"

namespace ondrel::editor {

PutEntryCommand::PutEntryCommand(const Project& project, std::string name,
                                 std::vector<uint8_t> bytes, const QString& text)
    : ProjectCommand(text),
      name_(std::move(name)),
      before_(project.package->OpenEntry(name_)),
      after_(std::move(bytes)) {}

void PutEntryCommand::Apply(Project& project) {
    project.package->SaveBytes(after_, name_);
}

void PutEntryCommand::Revert(Project& project) {
    // The entry existed when the command was built, so its old bytes are written back.
    if (before_)
        project.package->SaveBytes(*before_, name_);
    else
        project.package->DeleteEntriesNamed({name_});
}

std::unique_ptr<PutEntryCommand> PutPictures(const Project& project, const std::string& name,
                                             const PictureSet& set, const QString& text) {
    // The set is encoded now, so the command holds bytes, not the set.
    return std::make_unique<PutEntryCommand>(project, name, EncodePictureSet(set), text);
}

std::unique_ptr<PutEntryCommand> PutWaves(const Project& project, const std::string& name,
                                          const WaveSet& set, const QString& text) {
    // Likewise encoded at construction.
    return std::make_unique<PutEntryCommand>(project, name, EncodeWaveSet(set), text);
}

}  // namespace ondrel::editor
