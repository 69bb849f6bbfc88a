#pragma once

// The open game as the editor holds it: the record tables, the language lines, the game sounds,
// the package with the entry changes not yet saved, and a working folder. Every editor window is
// given the one Project; nothing reaches the game file but SaveGame.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ondrel/keyvalue.h"
#include "ondrel/record_file.h"
#include "ondrel/records.h"
#include "ondrel/slots.h"
#include "ondrel/wave_set.h"
#include "project/game_lock.h"
#include "project/package_stamp.h"
#include "project/settings.h"
#include "project/staged_package.h"
#include "project/work_folder.h"

namespace ondrel::editor {

// The record files, in the order in which they are loaded.
inline constexpr const char* kRecordFiles[] = {"music.dat", "objects.dat", "rooms.dat",
                                               "prefs.dat", "inv.dat",     "cursors.dat"};
inline constexpr const char* kLanguageHeader = "Game language file";

// The tables keep every slot's number but store only the slots up to the last one in use: a
// game of a few objects does not hold a thousand blank ones.
using ObjectTable = Slots<tobjrec, kObjectSlots>;
using RoomTable = Slots<troomrec, kRoomSlots>;
using CursorTable = Slots<tcursorrec, kCursorSlots>;
using MusicTable = Slots<tmusicrec, kMusicSlots>;

struct Project {
    ObjectTable objects;
    RoomTable rooms;
    CursorTable cursors;
    MusicTable musics;
    tinvrec inventory;
    tprefsrec prefs;
    Lines languages;
    WaveSet sounds;  // on pick up item, on drop item, on transmute item

    std::unique_ptr<StagedPackage> package;  // null while no game is open
    WorkFolder workfolder;                   // record files, "music/" and the staged entries
    std::shared_ptr<GameLock> lock;          // null when opened read-only (or by a tool)
    bool readonly = false;                   // another editor has the game: Save is refused
    PackageStamp diskstamp;                  // the game file as last read or written
    std::map<std::string, uint64_t> kept;    // digests of what KeepWorkingState last wrote
    Settings settings;
    std::vector<std::string> namelist;  // the last ListFolders result, used to number new items

    bool IsOpen() const { return package != nullptr; }
    std::string PackagePath() const { return package ? package->path().string() : std::string(); }

    // Whether entries changed since the last load or save, or the project holds recovered
    // work. Changes to the tables, lines and sounds are the undo stack's to tell (see
    // ProjectDocument).
    bool HasUnsavedChanges() const;
    void MarkSaved() { recovered_ = false; }
    // Recovered from a crash: unsaved until saved.
    void MarkUnsaved() { recovered_ = true; }

  private:
    bool recovered_ = false;
};

// Index of the last slot whose name equals `name`, or -1. Slots past the stored ones are blank.
template <class R, std::size_t N>
int FindSlot(const Slots<R, N>& slots, const std::string& name) {
    for (int i = static_cast<int>(slots.stored()) - 1; i >= 0; --i)
        if (!slots[i].name.empty() && slots[i].name == name) return i;
    return -1;
}

}  // namespace ondrel::editor
