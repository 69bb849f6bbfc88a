/*
 * Builds a test game whose caption, wrong-use messages, cursor, music, object name and hint are
 * byte strings outside ASCII, saves it, and reads saved packages back. MakeWesternGame starts from
 * NewGame, overwrites those records, writes a stub music file and then calls SaveGame; EntryBytes
 * opens a package at a path and collects each entry's bytes under its name.
 */
#pragma once

// A saved game made elsewhere: names and texts in Windows-1252, none of them UTF-8.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ondrel/package.h"
#include "ondrel/record_file.h"
#include "project/items.h"
#include "project/new_game.h"
#include "project/save_game.h"

namespace ondrel::editor::testing {

inline const std::string kWesternCaption = "Caf\xe9 \x80";
inline const std::string kWesternCursor = "Pfeil\xe4";
inline const std::string kWesternMusic = "Th\xe8me";
inline const std::string kWesternObject = "Schl\xfcssel";

inline void MakeWesternGame(const std::string& path) {
    Project game = NewGame(path);
    game.prefs.caption = kWesternCaption;
    game.prefs.musicvolume = 700;  // a step the volume slider shows as it is
    game.prefs.wrongmsgs[0] = "Nicht m\xf6glich";
    // Split into two literals because a \x escape reads every hex digit after it, so written as
    // one literal the following e would be swallowed into the escape.
    game.prefs.wrongmsgs[1] =
        "Gr\xfc\xdf"
        "e";
    game.cursors.Edit(0) = tcursorrec{kWesternCursor, 1, 2, 0, 3};
    game.musics.Edit(0) = tmusicrec{kWesternMusic, "th\xe8me.mid"};
    game.objects.Edit(0) = NewObjectRecord(kWesternObject, "subject", game.prefs);
    game.objects.Edit(0).hint = "Ein Schl\xfcssel";
    const std::filesystem::path music = std::filesystem::path(game.workfolder.path()) / "music";
    std::filesystem::create_directories(music);
    // Only the four-byte MIDI header tag is written, under the work folder's music folder, at the
    // file name the music record gives.
    WriteFileBytes((music / "th\xe8me.mid").string(), std::vector<uint8_t>{'M', 'T', 'h', 'd'});
    SaveGame(game);
}

// Every entry's bytes.
inline std::map<std::string, std::vector<uint8_t>> EntryBytes(const std::string& path) {
    Package package(path);
    std::map<std::string, std::vector<uint8_t>> entries;
    for (const std::string& name : package.EntryNames()) entries[name] = package.ReadEntry(name);
    return entries;
}

}  // namespace ondrel::editor::testing
