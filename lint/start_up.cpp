/*
 * Reports start-up problems found in the preferences and checks that two single-record entries
 * hold nothing beyond their first record. CheckStartUp adds at most one error, taken from
 * FindStartProblem, and then one warning each for prefs.dat and inv.dat when UnreadRecordsNote has
 * something to say about their size.
 */
#include "lint/checks.h"
#include "ondrel/record_file.h"
#include "ondrel/start_values.h"
#include "ondrel/unread_records.h"

namespace ondrel::lint {

namespace {

// The player reads the first record of prefs.dat and inv.dat and nothing after it.
template <class R>
void CheckUnreadRecords(const GameView& game, const std::string& entry, editor::ItemKind item,
                        std::vector<Finding>& out) {
    // A game without this entry has nothing to measure, so it gets no finding.
    if (!game.HasEntry(entry)) return;
    // The note is worked out from the entry's byte count and the record size of R; an empty note
    // means nothing lies past the first record.
    const std::string note =
        UnreadRecordsNote(game.project().package->ReadEntry(entry).size(), kRecordSize<R>, entry);
    if (!note.empty())
        out.push_back(
            Finding{Severity::Warning, "extra-records", "entry \"" + entry + "\"", note, item, ""});
}

}  // namespace

void CheckStartUp(const GameView& game, std::vector<Finding>& out) {
    if (const std::optional<StartProblem> problem = FindStartProblem(game.project().prefs))
        out.push_back(Finding{Severity::Error, "window-size", "preferences",
                              std::string("field \"") + problem->field + "\": " + problem->text +
                                  ", so the player would not start",
                              editor::ItemKind::Preferences, ""});
    CheckUnreadRecords<tprefsrec>(game, "prefs.dat", editor::ItemKind::Preferences, out);
    CheckUnreadRecords<tinvrec>(game, "inv.dat", editor::ItemKind::Inventory, out);
}

}  // namespace ondrel::lint
