#pragma once

// The inventory editor's preview: the game screen at 1:1 with the panel, the cells with what
// they hold, the panel objects, and the room caption and statistics where the player writes
// them.

#include <QImage>
#include <array>

#include "inventory/inventory_rules.h"
#include "ondrel/picture_set.h"

namespace ondrel::editor {

struct InventoryScene {
    tinvrec inv;
    PreviewSize size;
    QImage panel;                    // first picture of inv.dxg, transparency applied
    std::array<QImage, 30> cells;    // what each cell slot holds
    std::array<QImage, 10> objects;  // each panel object slot's picture
    int selectedcell = -1, selectedobject = -1;
    bool showcaption = false, showstats = false;
};

QImage DrawInventory(const InventoryScene& scene);

// A cell's or a panel object's picture: always drawn transparent, keyed out with the item's
// transparent colour even when the item is not marked transparent.
QImage KeyedPicture(const PictureItem& item);

}  // namespace ondrel::editor
