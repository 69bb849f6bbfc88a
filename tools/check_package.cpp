/*
 * Checks a package the way the editor does, with a mixer probe for sounds and music, and picks out
 * the log's error lines, which the check command counts for its verdict.
 */
#include "check_package.h"

#include <iostream>

#include "lint/audio_probe.h"
#include "lint/game_check.h"
#include "project/load_project.h"

namespace ondrel::tool {

editor::DebugLog CheckPackage(const std::string& path) {
    lint::MixerProbe audio;
    if (!audio.ready()) std::cerr << "ondrel-tool: no audio device: sounds and music not checked\n";
    return lint::CheckGame(editor::LoadProject(path), audio);
}

std::vector<std::string> ErrorLines(const editor::DebugLog& log) {
    std::vector<std::string> errors;
    for (const std::string& line : log.lines)
        if (line.starts_with("Error: ")) errors.push_back(line);
    return errors;
}

}  // namespace ondrel::tool
