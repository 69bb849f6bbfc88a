/*
 * Geometry and mouse gestures for inventory cells and panel objects, all working on a tinvrec. A
 * cell is an inclusive rectangle, so its width is right − left + 1. CellGestures carries the
 * current gesture, the selected cell and the grab offset from Press through Move to Release. Press
 * picks what to do, Move reshapes the selected cell, and Release reorders the corners, since a
 * corner dragged past the opposite one leaves left > right or top > bottom until then. Panel
 * objects sit in fixed slots, and a slot with an empty name is free.
 */
#include "inventory/inventory_rules.h"

#include <cstdlib>
#include <utility>

namespace ondrel::editor {

namespace {

bool Inside(const tshellrec& cell, Point p) {
    return p.x >= cell.left && p.x <= cell.right && p.y >= cell.top && p.y <= cell.bottom;
}

// True within a square of kCornerReach on each side of the corner, not a circle.
bool NearCorner(int x, int y, Point p) {
    return std::abs(p.x - x) <= kCornerReach && std::abs(p.y - y) <= kCornerReach;
}

}  // namespace

PreviewSize InventoryPreviewSize(const tprefsrec& prefs) {
    return {prefs.width, prefs.height};
}

// The dialog is taller than the screen by the controls' height, which sits below the preview.
PreviewSize InventoryDialogSize(const tprefsrec& prefs) {
    return {prefs.width, prefs.height + kInventoryControlsHeight};
}

int CellWidth(const tshellrec& cell) {
    return cell.right - cell.left + 1;
}

int CellHeight(const tshellrec& cell) {
    return cell.bottom - cell.top + 1;
}

// Keeps the width and rejects, rather than clamps, a position that leaves the preview. For a
// 20-wide cell on a 320-wide preview, x 300 gives 300..319 and is accepted, while x 301 returns
// nullopt.
std::optional<tshellrec> CellWithLeft(const tshellrec& cell, int x, const PreviewSize& preview) {
    const int width = CellWidth(cell);
    if (x < 0 || x + width > preview.width) return std::nullopt;
    tshellrec moved = cell;
    moved.left = x;
    moved.right = x + width - 1;
    return moved;
}

std::optional<tshellrec> CellWithTop(const tshellrec& cell, int y, const PreviewSize& preview) {
    const int height = CellHeight(cell);
    if (y < 0 || y + height > preview.height) return std::nullopt;
    tshellrec moved = cell;
    moved.top = y;
    moved.bottom = y + height - 1;
    return moved;
}

// No bounds check: a width of 0 gives right = left − 1.
tshellrec CellWithSize(const tshellrec& cell, int width, int height) {
    tshellrec sized = cell;
    sized.right = cell.left + width - 1;
    sized.bottom = cell.top + height - 1;
    return sized;
}

void PutCornersInOrder(tshellrec& cell) {
    if (cell.left > cell.right) std::swap(cell.left, cell.right);
    if (cell.top > cell.bottom) std::swap(cell.top, cell.bottom);
}

int FirstCellInUse(const tinvrec& inv) {
    for (int i = 0; i < static_cast<int>(inv.shells.size()); ++i)
        if (inv.shells[i].used) return i;
    return -1;
}

// In adding mode the first unused slot becomes a 1×1 cell at p with gesture BottomRight, so the
// following drag stretches it; only this case returns true, and with every slot used adding mode
// ends and false is returned. Otherwise every used cell is checked without stopping, so a later
// cell overrides an earlier one, and on one cell a corner overrides the inside, with BottomRight
// checked last. When nothing is hit, the gesture and selection stay as they were.
bool CellGestures::Press(tinvrec& inv, Point p) {
    if (gesture_ == ShellGesture::AddShell) {
        gesture_ = ShellGesture::None;
        for (int i = 0; i < static_cast<int>(inv.shells.size()); ++i) {
            tshellrec& cell = inv.shells[i];
            if (cell.used) continue;
            cell.used = true;  // the slot's old object stays in it
            cell.left = cell.right = p.x;
            cell.top = cell.bottom = p.y;
            selected_ = i;
            gesture_ = ShellGesture::BottomRight;
            return true;
        }
        return false;
    }
    for (int i = 0; i < static_cast<int>(inv.shells.size()); ++i) {
        const tshellrec& cell = inv.shells[i];
        if (!cell.used) continue;
        if (Inside(cell, p)) {
            gesture_ = ShellGesture::Holding;
            // The press's offset within the cell, so holding keeps the same cell point under the
            // pointer.
            grab_ = {p.x - cell.left, p.y - cell.top};
            selected_ = i;
        }
        const ShellGesture before = gesture_;
        if (NearCorner(cell.left, cell.top, p)) gesture_ = ShellGesture::TopLeft;
        if (NearCorner(cell.right, cell.top, p)) gesture_ = ShellGesture::TopRight;
        if (NearCorner(cell.left, cell.bottom, p)) gesture_ = ShellGesture::BottomLeft;
        if (NearCorner(cell.right, cell.bottom, p)) gesture_ = ShellGesture::BottomRight;
        if (gesture_ != before) selected_ = i;
    }
    return false;
}

// Returns true only when the cell actually changed, so an unchanged drag can be told apart from
// one that moved the cell.
bool CellGestures::Move(tinvrec& inv, Point p) {
    if (selected_ < 0 || gesture_ == ShellGesture::None || gesture_ == ShellGesture::AddShell)
        return false;
    tshellrec& cell = inv.shells[selected_];
    const tshellrec before = cell;
    switch (gesture_) {
        // Moves the cell whole: for example, grabbed at offset (5, 3) and moved to (50, 40), its
        // top-left becomes (45, 37) with the size unchanged.
        case ShellGesture::Holding: {
            const int width = CellWidth(cell), height = CellHeight(cell);
            cell.left = p.x - grab_.x;
            cell.top = p.y - grab_.y;
            cell.right = cell.left + width - 1;
            cell.bottom = cell.top + height - 1;
            break;
        }
        case ShellGesture::TopLeft:
            cell.left = p.x;
            cell.top = p.y;
            break;
        case ShellGesture::TopRight:
            cell.right = p.x;
            cell.top = p.y;
            break;
        case ShellGesture::BottomLeft:
            cell.left = p.x;
            cell.bottom = p.y;
            break;
        case ShellGesture::BottomRight:
            cell.right = p.x;
            cell.bottom = p.y;
            break;
        case ShellGesture::None:
        case ShellGesture::AddShell:
            break;
    }
    return !(cell == before);
}

void CellGestures::Release(tinvrec& inv) {
    gesture_ = ShellGesture::None;
    // Sorts the dragged cell's corners so a cell dragged past its opposite corner is stored with
    // left ≤ right and top ≤ bottom.
    if (selected_ >= 0) PutCornersInOrder(inv.shells[selected_]);
}

// Later cells override earlier ones, and a corner shape overrides Move, because Move is only
// chosen while the shape is still Arrow.
PointerShape PointerShapeAt(const tinvrec& inv, Point p) {
    PointerShape shape = PointerShape::Arrow;
    for (const tshellrec& cell : inv.shells) {
        if (!cell.used) continue;
        if (NearCorner(cell.left, cell.top, p) || NearCorner(cell.right, cell.bottom, p))
            shape = PointerShape::SizeNwSe;
        if (NearCorner(cell.right, cell.top, p) || NearCorner(cell.left, cell.bottom, p))
            shape = PointerShape::SizeNeSw;
        if (Inside(cell, p) && shape == PointerShape::Arrow) shape = PointerShape::Move;
    }
    return shape;
}

// Takes the first slot with an empty name and places the object at 0,0; it returns -1 when every
// slot is full. Duplicate names are not rejected.
int AddPanelObject(tinvrec& inv, const std::string& name) {
    for (int i = 0; i < static_cast<int>(inv.objects.size()); ++i) {
        troomobjrec& slot = inv.objects[i];
        if (!slot.objname.empty()) continue;
        slot.objname = name;
        slot.x = 0;
        slot.y = 0;
        return i;
    }
    return -1;
}

// Searches from the last slot down, so with duplicate names the highest slot is returned.
int PanelObjectSlot(const tinvrec& inv, const std::string& name) {
    for (int i = static_cast<int>(inv.objects.size()) - 1; i >= 0; --i)
        if (inv.objects[i].objname == name) return i;
    return -1;
}

void RemovePanelObject(tinvrec& inv, int slot) {
    // at() throws std::out_of_range for a slot outside the array; the slot is reset to a default
    // record, which leaves its name empty and so frees it.
    inv.objects.at(slot) = troomobjrec{};
}

}  // namespace ondrel::editor
