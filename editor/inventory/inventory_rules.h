#pragma once

// The inventory editor's rules, free of widgets: the preview's size, what the cell fields accept,
// the gestures that draw, move and resize cells on the preview, and the panel object slots.

#include <optional>
#include <string>

#include "ondrel/records.h"

namespace ondrel::editor {

struct PreviewSize {
    int width = 0, height = 0;
    bool operator==(const PreviewSize&) const = default;
};

// The controls below the preview take this many pixels of the dialog's height.
inline constexpr int kInventoryControlsHeight = 230;
// A corner grabs the pointer this many pixels around it, on both axes.
inline constexpr int kCornerReach = 3;

// The game window's size: the preview shows the game screen at 1:1.
PreviewSize InventoryPreviewSize(const tprefsrec& prefs);
// As wide as the preview and the controls' height higher.
PreviewSize InventoryDialogSize(const tprefsrec& prefs);

int CellWidth(const tshellrec& cell);
int CellHeight(const tshellrec& cell);

// The cell moved so that its left (top) edge is at `x` (`y`), keeping its size; nothing when it
// would then reach outside the preview.
std::optional<tshellrec> CellWithLeft(const tshellrec& cell, int x, const PreviewSize& preview);
std::optional<tshellrec> CellWithTop(const tshellrec& cell, int y, const PreviewSize& preview);
// The cell with `right` and `bottom` set for the size; any size is taken.
tshellrec CellWithSize(const tshellrec& cell, int width, int height);
// Swaps the edges of a cell drawn up or left of its first corner.
void PutCornersInOrder(tshellrec& cell);

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

enum class ShellGesture {
    None,
    AddShell,
    Holding,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

// The gesture on the preview from a press to its release, and the selected cell.
class CellGestures {
  public:
    ShellGesture gesture() const { return gesture_; }
    int selected() const { return selected_; }  // cell slot, -1 for none
    Point grab() const { return grab_; }

    void Select(int cell) { selected_ = cell; }
    // The add button: the next press draws a new cell.
    void StartAdding() { gesture_ = ShellGesture::AddShell; }
    // The add button released before a press.
    void StopAdding() {
        if (gesture_ == ShellGesture::AddShell) gesture_ = ShellGesture::None;
    }

    // A press at `p`. Drawing takes the first cell slot not in use and returns true; when all
    // are in use nothing is added and the gesture ends. Otherwise the cells in use are tested in
    // slot order (inside grabs the cell, a corner's square sizes it), later hits winning.
    // Returns whether `inv` changed.
    bool Press(tinvrec& inv, Point p);
    // The pointer moved to `p` while the button is down. Returns whether `inv` changed.
    bool Move(tinvrec& inv, Point p);
    // Ends the gesture; the selected cell gets its corners in order.
    void Release(tinvrec& inv);

  private:
    ShellGesture gesture_ = ShellGesture::None;
    int selected_ = -1;
    Point grab_;
};

// The first cell slot in use, or -1.
int FirstCellInUse(const tinvrec& inv);

// The pointer's shape over the preview at `p`.
enum class PointerShape { Arrow, SizeNwSe, SizeNeSw, Move };
PointerShape PointerShapeAt(const tinvrec& inv, Point p);

// Puts `name` at (0, 0) into the first panel object slot with an empty name; the slot, or -1
// when all are taken.
int AddPanelObject(tinvrec& inv, const std::string& name);
// The last panel object slot named `name`, or -1.
int PanelObjectSlot(const tinvrec& inv, const std::string& name);
// Empties the slot.
void RemovePanelObject(tinvrec& inv, int slot);

}  // namespace ondrel::editor
