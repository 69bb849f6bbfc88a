#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "project/click_wave.h"
#include "project/project.h"

namespace ondrel::editor {

// The preferences of a new game.
tprefsrec NewGamePrefs();

// Makes a new, empty package at `path`, replacing any file there, and returns its Project: empty
// tables, new-game preferences, empty "inv.dxg", "dlg.dxg" and "saving.dxg", three game sounds
// named "click" made of `click` and the language header. The record files are not yet in the
// package: the caller saves the game next. `folder` becomes its working folder.
Project NewGame(const std::string& path, const Settings& settings = {},
                const std::vector<uint8_t>& click = ClickWave(),
                WorkFolder folder = WorkFolder::Create());

// The bytes of "click.wav" in the editor's program folder. Throws IoError naming the file when
// it is missing, unreadable or not a RIFF WAVE file.
std::vector<uint8_t> ReadClickWave(const std::string& programfolder);

}  // namespace ondrel::editor
