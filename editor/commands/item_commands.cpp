/*
 * Builds the tree's Add and Remove as ChangeGroupCommands, so each one is a single undo step. Add
 * takes a free slot and a fresh name, puts the category's new entry if it has one, then writes the
 * new record into that slot. Remove empties every slot holding the name and deletes the entries
 * under the item's folder. Each change is built against the project as it stands before the group.
 */
#include "commands/item_commands.h"

#include "commands/change_group_command.h"
#include "commands/delete_entries_command.h"
#include "commands/put_entry_command.h"
#include "commands/record_command.h"
#include "text/qt_text.h"

namespace ondrel::editor {

namespace {

// A short alias for ShownQ, for the command texts.
QString Q(const std::string& text) {
    return ShownQ(text);
}

// Each slot of `slots` named `name`, emptied by its first byte as the tables mark empty slots.
template <class R, std::size_t N>
void EmptySlots(const Project& project, const Slots<R, N>& slots, RecordRef (*ref)(int),
                const std::string& name, ChangeGroupCommand& group) {
    // Only stored slots are searched; all those with the name are emptied, duplicates included.
    for (std::size_t i = 0; i < slots.stored(); ++i) {
        if (slots[i].name != name) continue;
        // A copy, so the record's other fields stay as stored and only the name is cleared.
        R emptied = slots[i];
        emptied.name.clear();
        group.Add(RecordChange(project, ref(static_cast<int>(i)), emptied));
    }
}

}  // namespace

std::unique_ptr<ProjectCommand> AddItemCommand(Project& project, Category category,
                                               std::string& name) {
    // The slot is taken before the name, so a full table throws before any change is built.
    int slot = FreeSlot(project, category);
    name = NewItemName(project, category);
    auto group = std::make_unique<ChangeGroupCommand>("Add " + Q(name));
    // Only some categories have an entry; when one does, it is put before the record.
    if (auto entry = EntryOfNewItem(category, name))
        group->Add(std::make_unique<PutEntryCommand>(project, entry->name, entry->bytes, ""));
    // The table is chosen by the category, so exactly one record is added, in the slot found
    // above.
    switch (TableOf(category)) {
        case Table::Cursors:
            group->Add(RecordChange(project, CursorRef(slot), NewCursorRecord(name)));
            break;
        case Table::Objects:
            group->Add(RecordChange(project, ObjectRef(slot),
                                    NewObjectRecord(name, KindWord(category), project.prefs)));
            break;
        case Table::Rooms:
            group->Add(RecordChange(project, RoomRef(slot), NewRoomRecord(name)));
            break;
        case Table::Music:
            group->Add(RecordChange(project, MusicRef(slot), NewMusicRecord(name)));
            break;
    }
    return group;
}

std::unique_ptr<ProjectCommand> RemoveItemCommand(const Project& project, Table table,
                                                  const std::string& name) {
    auto group = std::make_unique<ChangeGroupCommand>("Remove " + Q(name));
    switch (table) {
        case Table::Cursors:
            EmptySlots(project, project.cursors, CursorRef, name, *group);
            break;
        case Table::Objects:
            EmptySlots(project, project.objects, ObjectRef, name, *group);
            break;
        case Table::Music:
            EmptySlots(project, project.musics, MusicRef, name, *group);
            break;
        case Table::Rooms:
            EmptySlots(project, project.rooms, RoomRef, name, *group);
            break;
    }
    // Added after the slot changes; built from the entry names as they stand before the group, so
    // entries under the folder's subfolders are deleted too.
    group->Add(std::make_unique<DeleteEntriesCommand>(
        project, EntriesInFolder(project, ItemFolder(table, name)), ""));
    return group;
}

}  // namespace ondrel::editor
