#pragma once

// Subjects in the inventory cells and on the cursor.

#include <string>

#include "rules/panels/load_inventory.h"  // LoadInventory, LoadCellPicture
#include "state/engine_state.h"

namespace ondrel::engine {

struct PictureSize {
    int width = 0, height = 0;
};

// Puts subject `name` on the cursor with the pictures of its inventory sprite (nothing for an
// empty name).
void HoldSubject(EngineState& s, const std::string& name);

// Makes `pictures` the cursor of the held subject: cursor record 29 with the inventory hotspot
// of the object record named `holdingsubj`, frame 0.
void ShowHeldSubject(EngineState& s, PictureList pictures);

// Width and height of the cursor picture shown now; 0 x 0 when there is none.
PictureSize CursorPictureSize(const EngineState& s);

// Cell c is at least as wide and as high as the cursor picture (a cell is right - left wide).
bool CellFitsCursor(const EngineState& s, int c);

// The cell's rectangle, edges included.
Rect CellRect(const tshellrec& cell);

}  // namespace ondrel::engine
