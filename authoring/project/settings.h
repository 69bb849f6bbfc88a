#pragma once

// The editor's settings file "ondrel.ini" beside the program: key-value lines, read only.

#include <string>

#include "ondrel/keyvalue.h"

namespace ondrel::editor {

struct Settings {
    Lines lines;
    std::string testpath;    // package opened at start-up; empty: the command line decides
    std::string enginepath;  // the player; empty: "engine" beside the editor
};

// A missing or unreadable file counts as empty: both keys unset.
Settings ReadSettings(const std::string& inipath);

// The package opened at start-up: "testpath", else the first command-line argument (may be empty).
std::string StartupPackage(const Settings& settings, const std::string& firstargument);

// The player program: "enginepath", else "engine" in `programfolder`.
std::string EnginePath(const Settings& settings, const std::string& programfolder);

// Where the editor's own files (click sound, marker pictures, guide) lie for a program in
// `programfolder`: "../share/ondrel" when installed there under any prefix, else the folder itself
// (a build tree).
std::string ProgramFilesFolder(const std::string& programfolder);

}  // namespace ondrel::editor
