#pragma once

// Unsaved work outlives a crash: an editor that may save a game keeps its working folder under
// the user's state folder ($XDG_STATE_HOME/ondrel/recovery, else ~/.local/state/ondrel/recovery)
// and writes the tables, language lines and game sounds there after every change, beside the
// staged entries and the music. The next editor that opens the game finds a folder left behind
// and offers its changes back.

#include <filesystem>
#include <optional>
#include <string>

#include "project/project.h"

namespace ondrel::editor {

// Nothing when neither XDG_STATE_HOME nor HOME is set.
std::optional<std::filesystem::path> RecoveryFolder();

// A kept working folder for the game at `package` (its absolute path is what later editors look
// for); a temporary one when there is no recovery folder.
WorkFolder KeptWorkFolder(const std::string& package);

// Writes whether anything is unsaved into a kept working folder and, while something is, what
// changed since the last call. Does nothing for a folder that is not kept.
void KeepWorkingState(Project& project, bool unsaved);

// The working folder with unsaved changes that an editor left behind for the game at `package`,
// the newest when there are several; now held by this process. Left folders without unsaved
// changes, and older ones, are removed.
std::optional<WorkFolder> FindLeftWork(const std::string& package);

// The game as the left editor had it: the package with the staged entries and the left tables,
// language lines, game sounds and music; unsaved until saved. Throws IoError or FormatError
// naming what cannot be read.
Project RecoverProject(const std::string& package, WorkFolder left, const Settings& settings = {});

}  // namespace ondrel::editor
