#pragma once

#include <string>

#include "project/project.h"

namespace ondrel::editor {

// The preferences of a new game.
tprefsrec NewGamePrefs();

// Makes a new, empty package at `path`, replacing any file there, and returns its Project: empty
// tables, new-game preferences, empty "inv.dxg", "dlg.dxg" and "saving.dxg", three game sounds
// named "click" and the language header. The record files are not yet in the package: the caller
// saves the game next.
Project NewGame(const std::string& path, const Settings& settings = {});

}  // namespace ondrel::editor
