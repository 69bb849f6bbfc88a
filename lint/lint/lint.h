#pragma once

// Checks a whole game for what would go wrong when it is played: names that match nothing,
// pictures and sounds the player would refuse, rooms and subjects that cannot be reached,
// geometry that can never be clicked or walked, waits that never end, and missing translations.

#include <string>
#include <vector>

#include "lint/audio_probe.h"
#include "lint/finding.h"
#include "project/project.h"

namespace ondrel::lint {

// Findings of every check, in check order. Reads the project and its package; changes nothing.
std::vector<Finding> LintGame(const editor::Project& project, AudioProbe& audio);

// Loads the package as the editor and player read it, then lints it. Throws IoError or
// FormatError naming the file when it cannot be loaded at all.
std::vector<Finding> LintPackage(const std::string& path, AudioProbe& audio);

}  // namespace ondrel::lint
