/*
 * Runs every check family over one GameView, with the references collected once and shared by the
 * name and resource checks; findings accumulate in call order.
 */
#include "lint/lint.h"

#include "lint/checks.h"
#include "project/load_project.h"

namespace ondrel::lint {

std::vector<Finding> LintGame(const editor::Project& project, AudioProbe& audio) {
    GameView game(project);
    const std::vector<NameRef> refs = CollectReferences(game);
    std::vector<Finding> out;
    CheckStart(game, out);
    CheckNames(game, refs, out);
    CheckResources(game, refs, audio, out);
    CheckReachability(game, out);
    CheckGeometry(game, out);
    CheckPanelCover(game, out);
    CheckWaits(game, out);
    CheckTexts(game, out);
    CheckStartUp(game, out);
    return out;
}

std::vector<Finding> LintPackage(const std::string& path, AudioProbe& audio) {
    // The loaded project is a temporary that lives until LintGame returns, which is long enough
    // for the view that references it.
    return LintGame(editor::LoadProject(path), audio);
}

}  // namespace ondrel::lint
