/*
 * Lays out and draws the dialog box. MeasureDialog collects the text and head sizes. LayOutDialog
 * turns them into the box, the close mark and the option rectangles. DrawDialog stores that
 * geometry in `dlgx`, `dlgy`, `dlgw`, `dlgbox`, `dlgclose` and `dlgoptions` for click handling,
 * then writes the texts. DrawDialogImage and DrawHead read the stored `dlgx`, `dlgy` and `dlgw`,
 * so they follow the most recent DrawDialog.
 */
#include "rules/panels/dialog.h"

#include <algorithm>

#include "rules/drawing/draw_picture.h"

namespace ondrel::engine {

namespace {

constexpr int kMinTextWidth = 150;
constexpr int kBottomBase = 460;
constexpr int kCentreBase = 240;

// Only the exact preference text "true" turns on drawing on the picture.
bool DialogOnPicture(const EngineState& s) {
    return s.prefs.dlgimage == "true";
}

Box ToBox(const Rect& r) {
    return Box{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// This is the number of options, meaning every line after the caption. MeasureDialog keeps at
// least one line, so the result is never negative.
int Options(const DialogMetrics& m) {
    return static_cast<int>(m.lines.size()) - 1;
}

}  // namespace

DialogTargets DialogTargetsAt(const DialogMetrics& m, int32_t x, int32_t y, int32_t w) {
    DialogTargets t;
    // The close mark's right edge is at x + w + 10, its top is y + 10, and its size is that of
    // "X".
    t.close = Rect{x + w + 10 - m.x.width, y + 10, x + w + 10, y + 10 + m.x.height};
    for (int k = 0; k < Options(m); ++k) {
        const TextSize line = m.lines[k + 1];
        // Option k uses its own line height. For example, with headh 40, y 100 and height 16,
        // option 0 spans 160..174 and option 1 spans 176..190, leaving a 2-pixel gap.
        t.options.push_back(Rect{x + 5, k * line.height + m.headh + y + 20, x + 5 + line.width,
                                 (k + 1) * line.height + m.headh + y + 18});
    }
    return t;
}

DialogLayout LayOutDialog(const DialogMetrics& m, int position) {
    DialogLayout d;
    for (const TextSize& line : m.lines) d.w = std::max(d.w, line.width);
    // The box is wide enough for the caption beside the head picture, plus 10.
    d.w = std::max(d.w, m.lines.front().width + m.headw + 10);
    d.w = std::max(d.w, kMinTextWidth);
    const int height = Options(m) * m.a.height + m.headh + 25;
    if (position == 0) {
        // The bottom of the content sits at 460. For example, 3 options with an "a" height of 16
        // and headh 40 give a height of 113, so y = 347.
        d.y = kBottomBase - height;
        d.x = 15;
    } else {
        d.y = kCentreBase - height / 2;
        d.x = m.windowwidth / 2 - d.w / 2;
    }
    // The box's height uses the last line's height for every option, whereas the targets use each
    // line's own height.
    d.box =
        Rect{d.x, d.y + 5, d.x + d.w + 15, d.y + 30 + m.headh + Options(m) * m.lines.back().height};
    d.targets = DialogTargetsAt(m, d.x, d.y, d.w);
    return d;
}

Rect DialogPictureRect(const DialogMetrics& m, int32_t x, int32_t y, int32_t w) {
    return Rect{x, y + 5, x + w + 15, y + 25 + m.headh + Options(m) * (m.lines.back().height + 2)};
}

DialogMetrics MeasureDialog(EngineState& s) {
    DialogMetrics m;
    for (const std::string& line : s.dialoglines)
        m.lines.push_back(s.platform->MeasureText(s.tahoma, line));
    // With no dialog lines, an empty caption is measured so that `lines` is never empty.
    if (m.lines.empty()) m.lines.push_back(s.platform->MeasureText(s.tahoma, ""));
    m.a = s.platform->MeasureText(s.tahoma, "a");
    m.x = s.platform->MeasureText(s.tahoma, "X");
    if (!s.headimagelist.empty()) {
        m.headw = s.headimagelist.front().width;
        m.headh = s.headimagelist.front().height;
    }
    m.windowwidth = s.width();
    return m;
}

void DrawDialogPicture(EngineState& s, const Rect& r) {
    if (DialogOnPicture(s) && !s.dlgimagelist.empty())
        DrawPictureStretched(s, s.dlgimagelist.front(), WideBox{r.left, r.top, r.right, r.bottom},
                             255);
}

void DrawDialogImage(EngineState& s) {
    // The layout is taken from the geometry that the last DrawDialog stored.
    if (s.dialogshown)
        DrawDialogPicture(s, DialogPictureRect(MeasureDialog(s), s.dlgx, s.dlgy, s.dlgw));
}

void DrawDialog(EngineState& s) {
    const DialogMetrics m = MeasureDialog(s);
    const DialogLayout d = LayOutDialog(m, s.dlgposition);
    // This geometry is kept so that clicks can be matched against it after drawing.
    s.dlgx = d.x;
    s.dlgy = d.y;
    s.dlgw = d.w;
    s.dlgbox = d.box;
    s.dlgclose = d.targets.close;
    s.dlgoptions = d.targets.options;
    // The black background is filled only when the dialog is not drawn on a picture.
    if (!DialogOnPicture(s)) s.platform->FillBox(ToBox(d.box), kBlack);

    auto write = [&](const Rect& at, const std::string& text, Color color) {
        // A null background draws the text without filling behind it.
        s.platform->DrawText(s.tahoma, at.left, at.top, text, color, std::nullopt);
    };
    const std::string caption = s.dialoglines.empty() ? "" : s.dialoglines.front();
    // The caption starts right of the head picture, halfway down its height; only the left and top
    // of the Rect are used.
    write(Rect{d.x + 15 + m.headw, d.y + 5 + m.headh / 2}, caption, kWhite);
    const bool onclose = d.targets.close.Contains(s.mousex, s.mousey);
    // The close mark is white under the mouse and black otherwise.
    write(d.targets.close, "X", onclose ? kWhite : kBlack);
    for (std::size_t k = 0; k < d.targets.options.size(); ++k) {
        const Rect& option = d.targets.options[k];
        write(option, s.dialoglines[k + 1], option.Contains(s.mousex, s.mousey) ? kWhite : kGray);
    }
}

void DrawHead(EngineState& s) {
    // The head picture is drawn at the same offset from the stored box corner each frame.
    if (s.dialogshown && !s.headimagelist.empty())
        DrawPicture(s, s.headimagelist.front(), s.dlgx + 5, s.dlgy + 10);
}

}  // namespace ondrel::engine
