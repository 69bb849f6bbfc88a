#pragma once

// The debug check that comes before playing: the editor's own check, then every error the
// linter finds, so that a game naming something that does not exist, or holding a picture the
// player refuses, does not pass.

#include "lint/audio_probe.h"
#include "project/debug_check.h"
#include "project/project.h"

namespace ondrel::lint {

// The debug check's lines, then "Checking names and resources" with one "Error: WHERE: MESSAGE"
// line per error of the linter (its warnings are left to the Problems window, and what the own
// check has already said is not said twice), and "Done" when the whole check found nothing.
editor::DebugLog CheckGame(const editor::Project& project, AudioProbe& audio);

}  // namespace ondrel::lint
