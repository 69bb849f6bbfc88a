#pragma once

#include <functional>
#include <string>

#include "project/project.h"

namespace ondrel::editor {

// Told the progress (0..100) and the status text before each step of a save.
using SaveProgress = std::function<void(int percent, const std::string& status)>;

// Writes the record files into the working folder and adds them to the package, replaces the
// package's music by the files that music entries name, and stores the game sounds and the
// language lines. Throws IoError or FormatError naming the file or entry that failed.
void SaveGame(Project& project, const SaveProgress& progress = {});

}  // namespace ondrel::editor
