/*
 * Keeps a copy of the editor's working state in a folder under the user's state directory and
 * reads it back after a crash. Keep writes a file only when its FNV-1a digest differs from the one
 * the project's kept map holds for it, so a call after each change rewrites only what changed. A
 * "state" file marks a folder as holding unsaved work; FindLeftWork picks the newest such folder
 * for the same absolute game path, and RecoverProject rebuilds a Project from it, marked unsaved.
 */
#include "project/recovery.h"

#include <cstdlib>
#include <vector>

#include "ondrel/errors.h"
#include "ondrel/record_codec.h"
#include "project/load_project.h"

namespace ondrel::editor {

namespace fs = std::filesystem;

namespace {

constexpr const char* kStateFile = "state";

std::string AbsoluteName(const std::string& package) {
    return fs::absolute(package).lexically_normal().string();
}

uint64_t DigestOf(const std::vector<uint8_t>& bytes) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (uint8_t b : bytes) {
        hash ^= b;
        hash *= 0x100000001b3ULL;
    }
    // The byte count is folded into the final value, so the digest depends on length as well as
    // content.
    return hash ^ bytes.size();
}

// Writes the file unless it holds what was last written there.
void Keep(Project& project, const std::string& file, const std::vector<uint8_t>& bytes) {
    const uint64_t digest = DigestOf(bytes);
    auto it = project.kept.find(file);
    // A file not yet in the map is always written; a matching digest means the working folder
    // already holds these bytes.
    if (it != project.kept.end() && it->second == digest) return;
    WriteFileBytes(project.workfolder.path() + file, bytes);
    // The digest is recorded only after the write returns, so if the write throws the file is
    // written again on the next call.
    project.kept[file] = digest;
}

std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

bool HasUnsavedState(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_regular_file(folder / kStateFile, ec)) return false;
    // Only the exact bytes "unsaved\n" mark left work; "saved\n" or any other content does not.
    return ReadFileBytes((folder / kStateFile).string()) == Bytes("unsaved\n");
}

}  // namespace

std::optional<fs::path> RecoveryFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME is ignored, as the XDG base directory rules require, and HOME is
    // used instead.
    if (state && *state && fs::path(state).is_absolute())
        return fs::path(state) / "ondrel" / "recovery";
    const char* home = std::getenv("HOME");
    if (!home || !*home) return std::nullopt;
    return fs::path(home) / ".local" / "state" / "ondrel" / "recovery";
}

WorkFolder KeptWorkFolder(const std::string& package) {
    std::optional<fs::path> root = RecoveryFolder();
    // Without a home there is nowhere lasting: the game opens without crash recovery.
    if (!root) return WorkFolder::Create();
    return WorkFolder::CreateKept(*root, AbsoluteName(package));
}

void KeepWorkingState(Project& project, bool unsaved) {
    if (!project.workfolder.kept()) return;
    // A folder whose state is saved is never offered back, so its tables, lines and sounds wait
    // for the first unsaved change (a game just opened writes none).
    if (unsaved) {
        Keep(project, "objects.dat", WriteTable(project.objects));
        Keep(project, "rooms.dat", WriteTable(project.rooms));
        Keep(project, "cursors.dat", WriteTable(project.cursors));
        Keep(project, "music.dat", WriteTable(project.musics));
        Keep(project, "prefs.dat", EncodeRecord(project.prefs));
        Keep(project, "inv.dat", EncodeRecord(project.inventory));
        Keep(project, "languages.txt", Bytes(JoinLines(project.languages)));
        Keep(project, "sounds.dxw", EncodeWaveSet(project.sounds));
    }
    // The marker is written after the tables, lines and sounds, so a folder claims unsaved work
    // only once they are in place; with unsaved false only this marker is rewritten.
    Keep(project, kStateFile, Bytes(unsaved ? "unsaved\n" : "saved\n"));
}

std::optional<WorkFolder> FindLeftWork(const std::string& package) {
    const std::string game = AbsoluteName(package);
    std::optional<fs::path> root = RecoveryFolder();
    if (!root) return std::nullopt;
    std::optional<WorkFolder> newest;
    fs::file_time_type newesttime;
    std::error_code ec;
    for (fs::directory_iterator it(*root, ec), end; !ec && it != end;
         it.increment(ec)) {
        // Plain files and folders kept for other games are skipped by comparing the game name
        // recorded for each folder.
        if (!it->is_directory() || GameOfKeptFolder(it->path()) != game) continue;
        std::optional<WorkFolder> left = WorkFolder::Adopt(it->path());
        if (!left || !HasUnsavedState(it->path())) continue;  // in use, or nothing to offer
        const fs::file_time_type when = fs::last_write_time(it->path() / kStateFile, ec);
        // The latest state-file time wins; on equal times the folder found first is kept.
        if (!newest || when > newesttime) {
            newest = std::move(left);
            newesttime = when;
        }
    }
    return newest;
}

Project RecoverProject(const std::string& package, WorkFolder left, const Settings& settings) {
    std::error_code ec;
    if (!fs::is_regular_file(package, ec)) throw IoError(package + ": no such game file");
    Project project;
    project.settings = settings;
    project.diskstamp = StampOf(package);
    project.workfolder = std::move(left);
    const std::string folder = project.workfolder.path();
    // Reopening the staged entries from the left folder gives the package the entry changes that
    // were never saved.
    project.package = StagedPackage::Reopen(package, folder + "staged");
    ReadWorkingTables(project);
    const std::vector<uint8_t> lines = ReadFileBytes(folder + "languages.txt");
    // The language file's raw bytes are split into lines without any character conversion.
    project.languages = SplitLines(std::string_view(reinterpret_cast<const char*>(lines.data()),
                                                    lines.size()));
    project.sounds = DecodeWaveSet(ReadFileBytes(folder + "sounds.dxw"), folder + "sounds.dxw");
    // Marking unsaved makes HasUnsavedChanges true even when no entry was staged, so closing asks
    // before the recovered work is lost.
    project.MarkUnsaved();
    return project;
}

}  // namespace ondrel::editor
