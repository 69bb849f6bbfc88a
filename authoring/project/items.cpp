/*
 * Creates and removes items in the project's four slot tables and their folders in the staged
 * package. Categories map onto tables: the four object categories share the objects table and
 * differ only in the kind word stored in the record. AddItem finds a free slot and picks a name
 * unused by the table and the package's folders. It writes the starter entry for cursors and
 * objects, then fills the slot with the category's default record. RemoveItem empties the matching
 * slots and deletes every entry under the item's folder.
 */
#include "project/items.h"

#include <algorithm>

#include "project/naming.h"

namespace ondrel::editor {

std::string_view KindWord(Category category) {
    switch (category) {
        case Category::Cursors:
            return "cursor";
        case Category::Objects:
            return "object";
        case Category::Subjects:
            return "subject";
        case Category::Weapons:
            return "weapon";
        case Category::Characters:
            return "character";
        case Category::Rooms:
            return "room";
        case Category::Music:
            return "music";
    }
    // Reached only for a value outside the enumerators, and it gives an empty word.
    return {};
}

std::string_view TableWord(Table table) {
    switch (table) {
        case Table::Cursors:
            return "cursor";
        case Table::Objects:
            return "object";
        case Table::Music:
            return "music entry";
        case Table::Rooms:
            return "room";
    }
    return {};
}

Table TableOf(Category category) {
    switch (category) {
        case Category::Cursors:
            return Table::Cursors;
        case Category::Rooms:
            return Table::Rooms;
        case Category::Music:
            return Table::Music;
        default:
            // Objects, Subjects, Weapons and Characters all share the objects table.
            return Table::Objects;
    }
}

std::string_view FolderWord(Table table) {
    switch (table) {
        case Table::Cursors:
            return "cursors";
        case Table::Objects:
            return "objects";
        case Table::Music:
            return "music";
        case Table::Rooms:
            return "rooms";
    }
    return {};
}

tobjrec NewObjectRecord(const std::string& name, std::string_view kind, const tprefsrec& prefs) {
    tobjrec r{};
    r.name = name;
    r.resobject = "<self>";
    r.kind = kind;
    // Subjects start with the preferences' hand cursor; every other kind starts with the default
    // cursor.
    r.cursor = kind == "subject" ? prefs.handcursor : prefs.defcursor;
    r.active = true;
    r.constdepth = true;
    r.depth = 1;
    r.alpha = 255;
    if (kind == "character") {
        // A character walks animated and shrinks with distance from the start, as authors
        // expect; its own sizes count when it is not the main character.
        r.animated = true;
        r.imagespeed = 100;
        r.perspective = true;
        r.minsize = 75;
        r.maxsize = 100;
    }
    return r;
}

troomrec NewRoomRecord(const std::string& name) {
    troomrec r{};
    r.name = name;
    r.weather = "Normal";
    r.miny = 0;
    r.maxy = 320;
    r.minsize = 75;
    r.maxsize = 100;
    r.gameroom = true;
    r.showcursor = true;
    return r;
}

tcursorrec NewCursorRecord(const std::string& name) {
    tcursorrec r{};
    r.name = name;
    return r;
}

tmusicrec NewMusicRecord(const std::string& name) {
    return tmusicrec{name, ""};
}

namespace {

template <class R, std::size_t N>
void AddTableNames(const Slots<R, N>& slots, std::vector<std::string>& names) {
    // Empty names mark unused slots and are skipped.
    for (const auto& slot : slots.stored_slots())
        if (!slot.name.empty()) names.push_back(slot.name);
}

// The first empty stored slot, else the first one past them; -1 when every slot is used.
template <class R, std::size_t N>
int FirstEmptySlot(const Slots<R, N>& slots) {
    // Example with N = 5 and three stored slots named a, empty, c: the result is 1. With all three
    // named, it is 3, the first slot never stored. With five stored and named, it is -1.
    for (std::size_t i = 0; i < slots.stored(); ++i)
        if (slots[i].name.empty()) return static_cast<int>(i);
    return slots.stored() < N ? static_cast<int>(slots.stored()) : -1;
}

template <class R, std::size_t N>
int FreeSlotOrThrow(const Slots<R, N>& slots, Category category) {
    int slot = FirstEmptySlot(slots);
    if (slot < 0)
        throw TableFull("Cannot add a new " + std::string(KindWord(category)) +
                        ": the table is full (" + std::to_string(slots.size()) + " slots).");
    return slot;
}

template <class R, std::size_t N>
void EmptySlotsNamed(Slots<R, N>& slots, const std::string& name) {
    // Every match is emptied, so duplicate names all go in one call. Only the name is cleared; the
    // rest of the record stays.
    for (std::size_t i = 0; i < slots.stored(); ++i)
        if (slots[i].name == name) slots.Edit(i).name.clear();
}

// The entries of the item's folder.
std::vector<std::string> FolderEntries(const StagedPackage& package, const std::string& prefix) {
    std::vector<std::string> mine;
    // The prefix ends in a backslash, so removing room1 does not pick up the entries of room10.
    for (auto& entry : package.EntryNames())
        if (entry.starts_with(prefix)) mine.push_back(std::move(entry));
    return mine;
}

}  // namespace

std::string NewItemName(Project& project, Category category) {
    Table table = TableOf(category);
    std::vector<std::string> taken;
    if (table == Table::Music) {
        AddTableNames(project.musics, taken);
    } else {
        // The folder list is cached in namelist, and the table's own names are then added to the
        // copy. A name that lives only in the package, or only in a slot, still counts as taken.
        project.namelist = project.package->ListFolders(std::string(FolderWord(table)));
        taken = project.namelist;
        if (table == Table::Cursors) AddTableNames(project.cursors, taken);
        if (table == Table::Objects) AddTableNames(project.objects, taken);
        if (table == Table::Rooms) AddTableNames(project.rooms, taken);
    }
    return NumberedName(KindWord(category), taken);
}

int FreeSlot(const Project& project, Category category) {
    switch (TableOf(category)) {
        case Table::Cursors:
            return FreeSlotOrThrow(project.cursors, category);
        case Table::Objects:
            return FreeSlotOrThrow(project.objects, category);
        case Table::Rooms:
            return FreeSlotOrThrow(project.rooms, category);
        case Table::Music:
            // Music breaks out of the switch so that every path returns, and then uses the music
            // table.
            break;
    }
    return FreeSlotOrThrow(project.musics, category);
}

std::optional<ItemEntry> EntryOfNewItem(Category category, const std::string& name) {
    switch (TableOf(category)) {
        case Table::Cursors:
            return ItemEntry{ItemFolder(Table::Cursors, name) + "sprite.dxg", EncodePictureSet({})};
        case Table::Objects:
            return ItemEntry{ItemFolder(Table::Objects, name) + "waves.dxw", EncodeWaveSet({})};
        default:
            return std::nullopt;
    }
}

namespace {

template <class R, std::size_t N>
bool NameTakenElsewhere(const Slots<R, N>& slots, int slot, const std::string& name) {
    // The item's own slot is skipped, so keeping the current name is allowed. Empty slots cannot
    // match, because an empty newname was refused first.
    for (int i = 0; i < static_cast<int>(slots.stored()); ++i)
        if (i != slot && slots[i].name == name) return true;
    return false;
}

}  // namespace

std::optional<std::string> RenameProblem(const Project& project, Table table, int slot,
                                         const std::string& newname) {
    if (newname.empty()) return "The name is empty";
    // size() counts bytes, so a name with multi-byte UTF-8 characters reaches the limit with fewer
    // characters.
    if (newname.size() > kNameLen) return "The name is longer than 30 characters";
    // Backslash and slash are refused because the name becomes a folder in ItemFolder's path.
    if (newname.find_first_of("\\/") != std::string::npos)
        return "The name may not contain a folder separator";
    bool taken = false;
    switch (table) {
        case Table::Cursors:
            taken = NameTakenElsewhere(project.cursors, slot, newname);
            break;
        case Table::Objects:
            taken = NameTakenElsewhere(project.objects, slot, newname);
            break;
        case Table::Music:
            taken = NameTakenElsewhere(project.musics, slot, newname);
            break;
        case Table::Rooms:
            taken = NameTakenElsewhere(project.rooms, slot, newname);
            break;
    }
    if (taken) return "Another " + std::string(TableWord(table)) + " is already named " + newname;
    return std::nullopt;
}

std::string ItemFolder(Table table, const std::string& name) {
    return std::string(FolderWord(table)) + "\\" + name + "\\";
}

std::string AddItem(Project& project, Category category) {
    // The slot is found first, so a full table throws TableFull before a name is chosen or
    // anything is saved to the package.
    int slot = FreeSlot(project, category);
    std::string name = NewItemName(project, category);
    if (auto entry = EntryOfNewItem(category, name))
        project.package->SaveBytes(entry->bytes, entry->name);
    switch (TableOf(category)) {
        case Table::Cursors:
            // Edit replaces the whole record in the chosen slot with the defaults, overwriting
            // whatever an emptied slot still held.
            project.cursors.Edit(slot) = NewCursorRecord(name);
            break;
        case Table::Objects:
            project.objects.Edit(slot) = NewObjectRecord(name, KindWord(category), project.prefs);
            break;
        case Table::Rooms:
            project.rooms.Edit(slot) = NewRoomRecord(name);
            break;
        case Table::Music:
            project.musics.Edit(slot) = NewMusicRecord(name);
            break;
    }
    return name;
}

void RemoveItem(Project& project, Table table, const std::string& name) {
    // Entries are listed before any slot is emptied, so a throw from the listing leaves the tables
    // untouched.
    std::vector<std::string> entries = FolderEntries(*project.package, ItemFolder(table, name));
    switch (table) {
        case Table::Cursors:
            EmptySlotsNamed(project.cursors, name);
            break;
        case Table::Objects:
            EmptySlotsNamed(project.objects, name);
            break;
        case Table::Music:
            EmptySlotsNamed(project.musics, name);
            break;
        case Table::Rooms:
            EmptySlotsNamed(project.rooms, name);
            break;
    }
    // Skipped when the folder holds no entries.
    if (!entries.empty()) project.package->DeleteEntriesNamed(entries);
}

}  // namespace ondrel::editor
