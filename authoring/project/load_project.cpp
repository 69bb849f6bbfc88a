#include "project/load_project.h"

#include <filesystem>

#include "ondrel/errors.h"

namespace ondrel::editor {

namespace fs = std::filesystem;

namespace {

// The six record files into the project's tables: `table(name)` gives a table file's bytes or a
// stream of them, `record(name)` a single-record file's bytes.
template <class Table, class Record>
void ReadTables(Project& project, Table table, Record record) {
    ReadTable(table("music.dat"), project.musics, "music.dat");
    ReadTable(table("objects.dat"), project.objects, "objects.dat");
    ReadTable(table("rooms.dat"), project.rooms, "rooms.dat");
    // As the player reads them; the linter warns of what follows the first record.
    project.prefs = ReadFirstRecord<tprefsrec>(record("prefs.dat"), "prefs.dat");
    project.inventory = ReadFirstRecord<tinvrec>(record("inv.dat"), "inv.dat");
    ReadTable(table("cursors.dat"), project.cursors, "cursors.dat");
}

}  // namespace

void ReadWorkingTables(Project& project) {
    auto bytes = [&](const char* file) { return ReadFileBytes(project.workfolder.path() + file); };
    ReadTables(project, bytes, bytes);
}

Project LoadProject(const std::string& path, const Settings& settings, WorkFolder folder) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) throw IoError(path + ": no such game file");

    Project project;
    project.settings = settings;
    project.diskstamp = StampOf(path);
    project.workfolder = std::move(folder);
    project.package = std::make_unique<StagedPackage>(path, project.workfolder.path() + "staged");

    for (const char* file : kRecordFiles)
        if (!project.package->HasEntry(file))
            throw FormatError(path + ": the game holds no \"" + file + "\"");
    // Straight from the package, nothing staged yet: the tables decoded as they inflate, not
    // written out to the working folder and read back.
    const Package& file = project.package->file();
    ReadTables(
        project, [&](const char* entry) { return file.StreamEntry(entry); },
        [&](const char* entry) { return file.ReadEntry(entry); });

    project.package->ExtractEntries({"music\\*.*"}, project.workfolder.path() + "music");

    project.languages = project.package->LoadStrings("languages.txt");
    project.sounds = project.package->LoadWaves("sounds.dxw");
    project.MarkSaved();
    return project;
}

}  // namespace ondrel::editor
