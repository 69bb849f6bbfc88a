#include "script/events/panel_click.h"

#include "rules/audio/sounds.h"
#include "rules/drawing/cursor.h"
#include "rules/geometry/picture_hit.h"
#include "rules/panels/inventory.h"
#include "script/events/dispatch.h"
#include "script/queue/queue_search.h"

namespace ondrel::engine {

namespace {

// The first "transmute" of the record named `subject` that combines it with `other`.
const teventrec* FindTransmute(const EngineState& s, const std::string& subject,
                               const std::string& other) {
    for (const tobjrec& rec : s.objrecs) {
        if (rec.name != subject) continue;
        for (const teventrec& ev : rec.events)
            if (ev.event == "transmute" && ev.str1 == other) return &ev;
        return nullptr;
    }
    return nullptr;
}

void ShowDefaultCursor(EngineState& s) {
    SetCursor(s, s.prefs.defcursor);
}

// After a swap in cell c: the held subject combines with the cell's, or goes on the cursor.
void SettleSwap(EngineState& s, int c, Picture formerpicture) {
    std::string& incell = s.inv.shells[c].objname;
    if (!s.holdingsubj.empty()) {
        // The subject taken from the cell is searched first. Only two subjects combine.
        const teventrec* transmute = nullptr;
        if (!incell.empty()) {
            transmute = FindTransmute(s, s.holdingsubj, incell);
            if (!transmute) transmute = FindTransmute(s, incell, s.holdingsubj);
        }
        if (transmute) {
            incell = transmute->str2;
            s.holdingsubj.clear();
            ShowDefaultCursor(s);
            PlayGameSound(s, kTransmuteSound);
        } else {
            ShowHeldSubject(s, PictureList{std::move(formerpicture)});
            PlayGameSound(s, kPickUpSound);
        }
    } else if (!incell.empty()) {
        PlayGameSound(s, kPutSound);
        ShowDefaultCursor(s);
    }
    LoadCellPicture(s, c);
}

}  // namespace

bool PanelHit(const EngineState& s) {
    if (s.panelpicture.empty()) return false;
    const Picture& panel = s.panelpicture.front();
    const Rect box{s.inv.invx, s.inv.invy, Saturated(int64_t{s.inv.invx} + panel.width),
                   Saturated(int64_t{s.inv.invy} + panel.height)};
    // Inside the box the mouse lies at most a picture's size from its corner.
    return box.Contains(s.mousex, s.mousey) &&
           VisibleAt(panel, Saturated(int64_t{s.mousex} - s.inv.invx),
                     Saturated(int64_t{s.mousey} - s.inv.invy), panel.transparent,
                     panel.transparentcolor);
}

void ClickPanel(EngineState& s) {
    if (!s.holdingsubj.empty() && IsUseWithQueued(s, s.holdingsubj)) return;
    for (int c = 0; c < kCells; ++c) {
        tshellrec& cell = s.inv.shells[c];
        if (!cell.used || !CellRect(cell).Contains(s.mousex, s.mousey) || !CellFitsCursor(s, c))
            continue;
        std::swap(cell.objname, s.holdingsubj);
        SettleSwap(s, c, s.cellpics[c]);
    }
}

void HandleRightClick(EngineState& s) {
    if (!s.gameloaded || s.holdingsubj.empty() || IsUseWithQueued(s, s.holdingsubj)) return;
    for (int c = 0; c < kCells; ++c) {
        tshellrec& cell = s.inv.shells[c];
        if (!cell.used || !cell.objname.empty() || !CellFitsCursor(s, c)) continue;
        cell.objname = s.holdingsubj;
        LoadCellPicture(s, c);
        PlayGameSound(s, kPutSound);
        s.holdingsubj.clear();
        ShowDefaultCursor(s);
        return;
    }
}

}  // namespace ondrel::engine
