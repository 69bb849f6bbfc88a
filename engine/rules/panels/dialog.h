#pragma once

// The dialog box opened by startdialog: caption, close mark and options beside a head picture.

#include <vector>

#include "state/engine_state.h"

namespace ondrel::engine {

// Text sizes and picture sizes the dialog's layout depends on.
struct DialogMetrics {
    std::vector<TextSize> lines;  // line 0 the caption, then the options; never empty
    TextSize a, x;                // of "a" and of the close mark "X"
    int headw = 0, headh = 0;     // first head picture
    int windowwidth = 0;
};

// What a click can hit, for a box whose left is `x`, top base `y` and text width `w`.
struct DialogTargets {
    Rect close;
    std::vector<Rect> options;
};

struct DialogLayout {
    int32_t x = 0, y = 0, w = 0;  // dlgx, dlgy, dlgw
    Rect box;                     // dlgbox
    DialogTargets targets;
};

// `position` 0 puts the box at the bottom left, anything else centres it. The vertical bases
// 460 and 240 are fixed, whatever the window's height.
DialogLayout LayOutDialog(const DialogMetrics& m, int position);
DialogTargets DialogTargetsAt(const DialogMetrics& m, int32_t x, int32_t y, int32_t w);
// Where the dialog picture is stretched in front of the panel.
Rect DialogPictureRect(const DialogMetrics& m, int32_t x, int32_t y, int32_t w);

// The metrics of the open dialog in the player's font.
DialogMetrics MeasureDialog(EngineState& s);

// The first dialog picture stretched into `r`, when the game draws its dialogs on a picture.
void DrawDialogPicture(EngineState& s, const Rect& r);
// The picture in front of the panel, placed by the previous frame's geometry.
void DrawDialogImage(EngineState& s);
// Lays the dialog out (keeping the geometry for clicks) and writes its texts.
void DrawDialog(EngineState& s);
void DrawHead(EngineState& s);

}  // namespace ondrel::engine
