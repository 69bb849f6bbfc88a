/*
 * Builds a rename as one ChangeGroupCommand. The entry that moves with the item comes first, then
 * the records of each table, the inventory and the preferences that differ from the project. Every
 * change is built against the project before the rename, and nothing is applied until the group is
 * pushed.
 */
#include "commands/rename_item_command.h"

#include "commands/delete_entries_command.h"
#include "commands/record_command.h"
#include "commands/rename_entry_command.h"

namespace ondrel::editor {

namespace {

template <class R, std::size_t N>
void AddChanges(ChangeGroupCommand& group, const Project& project, const std::map<int, R>& records,
                const Slots<R, N>& table, RecordTable which) {
    for (const auto& [slot, after] : records)
        if (!(after == table[slot]))
            group.Add(RecordChange(project, RecordRef{which, slot}, after));
}

// Whether the entry, or with a name ending in '\' the folder, is in the package.
bool Holds(const Project& project, const std::string& name) {
    // A folder is held when at least one entry lies under it.
    if (name.ends_with('\\')) return !EntriesInFolder(project, name).empty();
    for (const auto& entry : project.package->EntryNames())
        if (entry == name) return true;
    return false;
}

}  // namespace

RenameItemCommand::RenameItemCommand(const Project& project, const ItemRename& rename,
                                     const ChangedRecords& records, const QString& text)
    : ChangeGroupCommand(text) {
    // The entry move is added only when the name changes, a package is open and the old entry or
    // folder exists; RenameEntryCommand throws here if the new name is taken, before any record
    // change is added.
    if (auto moved = MovedEntry(rename);
        moved && moved->first != moved->second && project.package && Holds(project, moved->first))
        Add(std::make_unique<RenameEntryCommand>(project, moved->first, moved->second, QString()));
    AddChanges(*this, project, records.objects, project.objects, RecordTable::Objects);
    AddChanges(*this, project, records.rooms, project.rooms, RecordTable::Rooms);
    AddChanges(*this, project, records.cursors, project.cursors, RecordTable::Cursors);
    AddChanges(*this, project, records.musics, project.musics, RecordTable::Musics);
    // Both are optional; each is added only when given and different from the project's.
    if (records.inventory && !(*records.inventory == project.inventory))
        Add(RecordChange(project, InventoryRef(), *records.inventory));
    if (records.prefs && !(*records.prefs == project.prefs))
        Add(RecordChange(project, PrefsRef(), *records.prefs));
}

}  // namespace ondrel::editor
