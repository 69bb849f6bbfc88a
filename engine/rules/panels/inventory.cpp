/*
 * Puts a held subject on the cursor and answers size questions about the cursor and cells.
 * HoldSubject loads the subject's inventory sprite from its object record, and ShowHeldSubject
 * installs it as cursor record kHeldSubjectCursor with that record's inventory hotspot.
 * CursorPictureSize and CellFitsCursor compare the current cursor picture with a cell's edges.
 */
#include "rules/panels/inventory.h"

#include "state/report_once.h"

namespace ondrel::engine {

void HoldSubject(EngineState& s, const std::string& name) {
    if (name.empty()) return;
    s.holdingsubj = name;
    const int a = FindObjectRecord(s, name);
    PictureList pictures;
    // The sprite is read from "objects\<name>\<invsprite>" in the package.
    if (a >= 0)
        pictures = LoadPictureList(*s.platform, *s.package,
                                   "objects\\" + name + "\\" + s.objrecs[a].invsprite);
    else
        ReportOnce(s, "the held subject \"" + name + "\" matches no object record");
    ShowHeldSubject(s, std::move(pictures));
}

void ShowHeldSubject(EngineState& s, PictureList pictures) {
    s.cursorpics = std::move(pictures);
    s.cursorframe = 0;
    s.curcursorrec = kHeldSubjectCursor;
    const int a = FindObjectRecord(s, s.holdingsubj);
    // The hotspot is copied only when the record exists and the cursor slot is within `cursors`.
    if (a >= 0 && kHeldSubjectCursor < static_cast<int>(s.cursors.size())) {
        s.cursors[kHeldSubjectCursor].hotx = s.objrecs[a].invhotspotx;
        s.cursors[kHeldSubjectCursor].hoty = s.objrecs[a].invhotspoty;
    }
    // Any later SetCursor, even of the cursor shown before, loads its pictures again.
    s.curcursor.clear();
}

PictureSize CursorPictureSize(const EngineState& s) {
    if (s.cursorpics.empty()) return {};
    // An out-of-range cursor frame falls back to frame 0.
    const int frame = s.cursorframe >= 0 && s.cursorframe < static_cast<int>(s.cursorpics.size())
                          ? s.cursorframe
                          : 0;
    return {s.cursorpics[frame].width, s.cursorpics[frame].height};
}

Rect CellRect(const tshellrec& cell) {
    return Rect{cell.left, cell.top, cell.right, cell.bottom};
}

bool CellFitsCursor(const EngineState& s, int c) {
    const tshellrec& cell = s.inv.shells[c];
    const PictureSize cursor = CursorPictureSize(s);
    // The edges are subtracted in 64 bits, so extreme cell coordinates cannot overflow.
    return int64_t{cell.right} - cell.left >= cursor.width &&
           int64_t{cell.bottom} - cell.top >= cursor.height;
}

}  // namespace ondrel::engine
