/*
 * Draws the inventory panel over the room. When a dialog is shown, its picture is drawn first; the
 * rest is drawn only in game rooms. In order, it draws the panel background at the panel position,
 * each used cell's picture, the panel objects, a green frame with the highlighted cell's name, and
 * then the room caption and hero stats. The highlighted cell is found before the panel objects are
 * drawn but framed after them, so the frame and name lie on top.
 */
#include "rules/panels/panel.h"

#include "rules/drawing/draw_picture.h"
#include "rules/drawing/render_frame.h"
#include "rules/panels/dialog.h"
#include "rules/panels/inventory.h"

namespace ondrel::engine {

namespace {

void DrawCells(EngineState& s) {
    for (int c = 0; c < kCells; ++c) {
        const tshellrec& cell = s.inv.shells[c];
        if (cell.used && !cell.objname.empty()) DrawPicture(s, s.cellpics[c], cell.left, cell.top);
    }
}

void DrawHighlight(EngineState& s, int c) {
    const tshellrec& cell = s.inv.shells[c];
    // Widths and heights are computed in 64 bits and then saturated, so a cell with a distant
    // right or bottom edge cannot overflow int.
    s.platform->FrameBox(Box{cell.left, cell.top, Saturated(int64_t{cell.right} - cell.left),
                             Saturated(int64_t{cell.bottom} - cell.top)},
                         kGreen);
    if (cell.objname.empty()) return;
    // The name sits one text height plus 2 pixels above the cell: with a height of 12 and top 100
    // it is drawn at y 86.
    const int h = s.platform->MeasureText(s.tahoma, "a").height;
    s.platform->DrawText(s.tahoma, cell.left, Saturated(int64_t{cell.top} - h - 2), s.cellnames[c],
                         kWhite, kBlack);
}

void DrawCaptionAndStats(EngineState& s) {
    const tinvrec& inv = s.inv;
    auto write = [&](int x, int y, const std::string& text) {
        s.platform->DrawText(s.lucida, x, y, text, kWhite, std::nullopt);
    };
    if (inv.showcaption) write(inv.captionx, inv.captiony, s.roomcaption);
    if (!inv.showstats) return;
    const std::string health = std::to_string(s.hero.hp) + "%";
    // The health text is centred on healthx: with healthx 50 and a text 20 pixels wide it starts
    // at x 40.
    write(Saturated(int64_t{inv.healthx} - s.platform->MeasureText(s.lucida, health).width / 2),
          inv.healthy, health);
    write(inv.strengthx, inv.strengthy, std::to_string(s.hero.strength));
    write(inv.defensex, inv.defensey, std::to_string(s.hero.defense));
    write(inv.luckx, inv.lucky, std::to_string(s.hero.luck));
}

}  // namespace

int HighlightedCell(const EngineState& s) {
    int highlighted = -1;
    for (int c = 0; c < kCells; ++c) {
        const tshellrec& cell = s.inv.shells[c];
        if (CellRect(cell).Contains(s.mousex, s.mousey) &&
            (!s.holdingsubj.empty() || !cell.objname.empty()) && CellFitsCursor(s, c))
            highlighted = c;
    }
    return highlighted;
}

void DrawPanel(EngineState& s) {
    if (s.dialogshown) DrawDialogPicture(s, s.dlgbox);
    if (!s.room().gameroom) return;
    if (!s.panelpicture.empty()) DrawPicture(s, s.panelpicture.front(), s.inv.invx, s.inv.invy);
    DrawCells(s);
    const int highlighted = HighlightedCell(s);
    DrawPanelObjects(s);
    if (highlighted >= 0) DrawHighlight(s, highlighted);
    DrawCaptionAndStats(s);
}

}  // namespace ondrel::engine
