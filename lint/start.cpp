#include "lint/checks.h"
#include "ondrel/vocabulary.h"

namespace ondrel::lint {

// The player starts in the room that holds the main character and stops at once without one.
// A main character that names no object is reported with the other names that match nothing.
void CheckStart(const GameView& game, std::vector<Finding>& out) {
    const std::string& mainchar = game.project().prefs.mainchar;
    if (mainchar.empty() || mainchar == words::kNone) {
        out.push_back(Finding{Severity::Error, "no-main-character", "preferences",
                              "no main character is set, so the game has no room to start in",
                              editor::ItemKind::Preferences, ""});
        return;
    }
    if (game.FindObject(mainchar) && game.StartRoom().empty())
        out.push_back(Finding{Severity::Error, "no-start-room", "preferences",
                              "main character \"" + mainchar +
                                  "\" stands in no room, so the game has no room to start in",
                              editor::ItemKind::Preferences, ""});
}

}  // namespace ondrel::lint
