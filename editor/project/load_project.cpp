/*
 * Builds a Project from a game package. It extracts the record files and the music into the
 * project's work folder and parses the tables and single records from there. It then loads the
 * language lines and game sounds through the package. Every step throws on failure before the
 * Project is returned, so a caller receives only a complete project. MarkSaved runs last, so a
 * freshly loaded project reports no unsaved changes.
 */
#include "project/load_project.h"

#include <algorithm>
#include <filesystem>

#include "ondrel/errors.h"
#include "ondrel/file_stream.h"

namespace ondrel::editor {

namespace fs = std::filesystem;

namespace {

template <class R>
void ReadTableFile(const Project& project, const char* file, std::vector<R>& slots) {
    // The file name is appended directly to the work folder path, which WorkFolder::Create ends
    // with a separator.
    ReadTable(FileStream(project.workfolder.path() + file), slots, file);
}

template <class R>
void ReadRecordFile(const Project& project, const char* file, R& record) {
    record = ReadSingleRecord<R>(ReadFileBytes(project.workfolder.path() + file), file);
}

}  // namespace

void ReadWorkingTables(Project& project) {
    ReadTableFile(project, "music.dat", project.musics);
    ReadTableFile(project, "objects.dat", project.objects);
    ReadTableFile(project, "rooms.dat", project.rooms);
    ReadRecordFile(project, "prefs.dat", project.prefs);
    ReadRecordFile(project, "inv.dat", project.inventory);
    ReadTableFile(project, "cursors.dat", project.cursors);
}

Project LoadProject(const std::string& path, const Settings& settings, WorkFolder folder) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) throw IoError(path + ": no such game file");

    Project project;
    project.settings = settings;
    project.diskstamp = StampOf(path);
    project.workfolder = std::move(folder);
    project.package = std::make_unique<StagedPackage>(path, project.workfolder.path() + "staged");

    std::vector<std::string> recordfiles(std::begin(kRecordFiles), std::end(kRecordFiles));
    // ExtractEntries returns the names it extracted; each required record file must be among them
    // or loading stops.
    auto extracted = project.package->ExtractEntries(recordfiles, project.workfolder.path());
    for (const auto& file : recordfiles)
        if (std::find(extracted.begin(), extracted.end(), file) == extracted.end())
            throw FormatError(path + ": the game holds no \"" + file + "\"");

    // Music goes into its own subfolder, and nothing checks whether any file came out.
    project.package->ExtractEntries({"music\\*.*"}, project.workfolder.path() + "music");

    ReadWorkingTables(project);

    project.languages = project.package->LoadStrings("languages.txt");
    project.sounds = project.package->LoadWaves("sounds.dxw");
    project.MarkSaved();
    return project;
}

}  // namespace ondrel::editor
