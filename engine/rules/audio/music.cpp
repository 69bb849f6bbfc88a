/*
 * Chooses, starts and restarts room music through the platform's single music stream.
 * PlayRoomMusic looks up the room's music name among the music entries, checks the file name, and
 * reopens the stream only when the file differs from musicfile. musicfile is the shared record of
 * what is playing and is cleared whenever playback stops or fails to open. LoopRoomMusic uses that
 * record to start a piece again after it ends.
 */
#include "rules/audio/music.h"

#include "state/report_once.h"

namespace ondrel::engine {

namespace {

void StopMusic(EngineState& s) {
    if (!s.platform->MusicStopped()) s.platform->StopMusic();
    // Cleared so the next PlayRoomMusic opens the file again instead of treating it as still
    // playing.
    s.musicfile.clear();
}

// The music files lie in "music/" of the working folder; a name with a folder part would reach
// outside it.
bool PlainFileName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos &&
           name.find("..") == std::string::npos;
}

const tmusicrec* FindMusic(const EngineState& s, const std::string& name) {
    for (const tmusicrec& m : s.musics)
        if (m.name == name) return &m;
    return nullptr;
}

}  // namespace

void PlayRoomMusic(EngineState& s) {
    // With music off in the preferences, nothing is started or stopped, and whatever is playing
    // carries on.
    if (!s.prefs.music) return;
    const troom& room = s.room();
    if (room.music.empty()) {
        StopMusic(s);
        return;
    }
    const tmusicrec* entry = FindMusic(s, room.music);
    if (!entry) {
        ReportOnce(s, "room \"" + room.name + "\": no music entry \"" + room.music + "\"");
        StopMusic(s);
        return;
    }
    if (!PlainFileName(entry->filename)) {
        ReportOnce(s, "music entry \"" + entry->name + "\": file name \"" + entry->filename +
                          "\" is not a plain file name");
        StopMusic(s);
        return;
    }
    // The same file keeps playing without a restart, even when a different entry names it.
    if (s.musicfile == entry->filename) return;
    StopMusic(s);
    s.musicfile = entry->filename;
    const std::string path = s.tempfolder + "music/" + entry->filename;
    if (!s.platform->OpenMusic(path)) {
        ReportOnce(s, "music entry \"" + entry->name + "\": cannot play " + path);
        // Cleared so LoopRoomMusic does not try to replay a stream that never opened.
        s.musicfile.clear();
        return;
    }
    s.platform->PlayMusic();
    SetMusicVolume(s, s.prefs.musicvolume);
}

void LoopRoomMusic(EngineState& s) {
    if (!s.room().music.empty() && !s.musicfile.empty() && s.platform->MusicStopped())
        s.platform->PlayMusic();
}

void SetMusicVolume(EngineState& s, int volume) {
    s.platform->SetMusicVolume(volume);
}

}  // namespace ondrel::engine
