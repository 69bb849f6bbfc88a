#include "project/save_game.h"

#include <filesystem>

#include "ondrel/record_codec.h"

namespace ondrel::editor {

namespace fs = std::filesystem;

namespace {

// A music file name from music.dat is used as a path below the working folder only when it is a
// bare file name.
bool IsBareFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

// Music files named by non-empty music entries that are present in the working folder.
std::vector<std::string> MusicFiles(const Project& project) {
    std::vector<std::string> files;
    for (const auto& music : project.musics.stored_slots()) {
        if (music.name.empty() || !IsBareFileName(music.filename)) continue;
        std::string relname = "music/" + music.filename;
        std::error_code ec;
        if (fs::is_regular_file(project.workfolder.path() + relname, ec)) files.push_back(relname);
    }
    return files;
}

}  // namespace

void SaveGame(Project& project, const SaveProgress& progress) {
    auto report = [&](int percent, const char* status) {
        if (progress) progress(percent, status);
    };
    const std::string& folder = project.workfolder.path();
    // Every step adds to one new archive beside the package, renamed over it at the end: a
    // failure anywhere leaves the package as it was.
    PackageEdit edit(project.package->file());
    project.package->WriteInto(edit);

    report(0, "Creating data files . . .");
    WriteFileBytes(folder + "objects.dat", WriteTable(project.objects));
    WriteFileBytes(folder + "rooms.dat", WriteTable(project.rooms));
    WriteFileBytes(folder + "cursors.dat", WriteTable(project.cursors));
    WriteFileBytes(folder + "prefs.dat", EncodeRecord(project.prefs));
    WriteFileBytes(folder + "inv.dat", EncodeRecord(project.inventory));
    WriteFileBytes(folder + "music.dat", WriteTable(project.musics));

    // The files were just written, so every entry is replaced: an update by date could keep an
    // older entry when two saves fall within the archive's two-second time stamps.
    report(40, "Adding data files to archive . . .");
    edit.AddFiles(folder,
                  {"objects.dat", "rooms.dat", "cursors.dat", "prefs.dat", "music.dat", "inv.dat"},
                  false, false);

    report(60, "Adding music . . .");
    edit.DeleteEntries({"music\\*.*"});
    std::vector<std::string> music = MusicFiles(project);
    if (!music.empty()) edit.AddFiles(folder, music, true, false);

    report(100, "Packing languages and waves . . .");
    edit.SaveWaves(project.sounds, "sounds.dxw");
    edit.SaveStrings(project.languages, "languages.txt");
    edit.Commit();
    project.package->Saved();
    project.diskstamp = StampOf(project.package->path());
    project.MarkSaved();
}

}  // namespace ondrel::editor
