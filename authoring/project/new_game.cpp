/*
 * Makes a new game: an empty package file, a Project bound to it through a staged package in the
 * working folder, new-game preferences, three empty picture sets, three sound items and the bare
 * language header. ReadClickWave loads and checks the click bytes from the program folder, and
 * NewGame copies them into each sound item.
 */
#include "project/new_game.h"

#include <filesystem>

#include "ondrel/errors.h"
#include "ondrel/record_file.h"
#include "project/object_resources.h"

namespace ondrel::editor {

tprefsrec NewGamePrefs() {
    // Value-initialized first, so every field not set below starts zeroed or empty.
    tprefsrec p{};
    p.caption = "New game";
    p.menuroom = "<none>";
    p.dlgimage = "false";
    p.wrongmsgs[0] = "I can not use this";
    p.width = 640;
    p.height = 480;
    p.langcount = 1;
    p.deflang = 0;
    p.musicvolume = 750;
    p.extravolume = 1000;
    p.fullscreen = false;
    p.music = true;
    p.showhints = true;
    p.showzonecaptions = true;
    p.speak = false;
    p.cometopickup = true;
    p.quickmove = false;
    return p;
}

std::vector<uint8_t> ReadClickWave(const std::string& programfolder) {
    const std::string path = (std::filesystem::path(programfolder) / "click.wav").string();
    // The existence check comes first so a missing file is reported with this message naming the
    // path.
    if (!std::filesystem::is_regular_file(path))
        throw IoError("Cannot make a new game: " + path + " is missing");
    std::vector<uint8_t> bytes = ReadFileBytes(path);
    // Only the RIFF and WAVE tags are checked, not the rest of the wave data.
    if (!IsWaveFile(bytes))
        throw IoError("Cannot make a new game: " + path + " is not a RIFF WAVE file");
    return bytes;
}

Project NewGame(const std::string& path, const Settings& settings,
                const std::vector<uint8_t>& click, WorkFolder folder) {
    // The file is created before StagedPackage opens it, and its stamp is taken after both.
    Package::CreateEmpty(path);
    Project project;
    project.settings = settings;
    project.workfolder = std::move(folder);
    project.package = std::make_unique<StagedPackage>(path, project.workfolder.path() + "staged");
    project.diskstamp = StampOf(path);
    project.prefs = NewGamePrefs();

    for (const char* entry : {"inv.dxg", "dlg.dxg", "saving.dxg"})
        project.package->SavePictures({}, entry);
    // Three identical items, each holding its own copy of `click`.
    project.sounds.items.assign(3, WaveItem{"click", click});
    project.languages = {kLanguageHeader};
    return project;
}

}  // namespace ondrel::editor
