#pragma once

#include <string>

#include "project/project.h"

namespace ondrel::editor {

// Opens the package at `path` into a new Project: extracts the record files and the music into a
// working folder of its own, reads the tables, the language lines and the game sounds. A record
// file that the package lacks, a corrupt record file or an unreadable package throws IoError or
// FormatError naming it; the caller's current project is untouched either way.
Project LoadProject(const std::string& path, const Settings& settings = {});

}  // namespace ondrel::editor
