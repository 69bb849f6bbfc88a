#pragma once

#include <functional>
#include <string>

#include "project/project.h"

namespace ondrel::editor {

// Told the progress (0..100) and the status text before each step of a save.
using SaveProgress = std::function<void(int percent, const std::string& status)>;

// Writes the record files into the working folder and builds the new package from them, the
// music files that music entries name, the game sounds and the language lines, keeping the other
// entries. The package is replaced whole once everything is written; on any failure it stays as
// it was. Throws IoError or FormatError naming the file or entry that failed and the reason.
void SaveGame(Project& project, const SaveProgress& progress = {});

}  // namespace ondrel::editor
