#pragma once

// Renaming an item together with every field of the game that names it, so that no room
// placement, script, zone, preference or inventory cell is left naming nothing.

#include <string>
#include <vector>

#include "project/project.h"
#include "project/rename_item.h"

namespace ondrel::lint {

// The record an item is part of (an object's, a room's, the object or room whose folder holds a
// picture set, the room of a path) always follows it, its own scripts and zones included.

// Every field outside the item's own record that names it as written: "WHERE: WHAT".
std::vector<std::string> PlacesNaming(const editor::Project& project,
                                      const editor::ItemRename& rename);

// The records the rename replaces. `edits` holds records that the same step changes otherwise
// (a window's own record as it would store it); they stand in for the project's and are
// returned whether the rename touches them or not. With `everywhere` every field that names the
// item is renamed; without, those of the item's own record alone.
editor::ChangedRecords RenameRecords(const editor::Project& project,
                                     const editor::ItemRename& rename, bool everywhere,
                                     editor::ChangedRecords edits = {});

}  // namespace ondrel::lint
