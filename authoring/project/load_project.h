#pragma once

#include <string>

#include "project/project.h"

namespace ondrel::editor {

// Opens the package at `path` into a new Project: reads the tables, the language lines and the
// game sounds, and extracts the music into `folder` (a temporary one by default). A record file
// that the package lacks, a corrupt record file or an unreadable package throws IoError or
// FormatError naming it; the caller's current project is untouched either way.
Project LoadProject(const std::string& path, const Settings& settings = {},
                    WorkFolder folder = WorkFolder::Create());

// Reads the six record files of the project's working folder into its tables.
void ReadWorkingTables(Project& project);

}  // namespace ondrel::editor
