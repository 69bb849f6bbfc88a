#include "lint/game_check.h"

#include "lint/lint.h"

namespace ondrel::lint {

namespace {

// The editor's own check says these in its own words ("Main character not set", "Start room not
// found").
bool OwnCheckSaysIt(const Finding& finding) {
    return finding.kind == "no-main-character" || finding.kind == "no-start-room";
}

}  // namespace

editor::DebugLog CheckGame(const editor::Project& project, AudioProbe& audio) {
    editor::DebugLog log = editor::RunDebugCheck(project);
    log.lines.push_back("Checking names and resources");
    for (const Finding& finding : LintGame(project, audio)) {
        if (finding.severity != Severity::Error || OwnCheckSaysIt(finding)) continue;
        log.lines.push_back("Error: " + finding.where + ": " + finding.message);
        log.checkok = false;
    }
    if (log.checkok) log.lines.push_back("Done");
    return log;
}

}  // namespace ondrel::lint
