#pragma once

// A saved-game slot archive: the screenshot, the inventory, every room with its instances, and
// the global values, each entry laid out byte by byte.

#include <filesystem>
#include <vector>

#include "flow/saves/saved_records.h"
#include "ondrel/records.h"
#include "state/engine_state.h"

namespace ondrel::engine {

struct SavedGame {
    tinvrec inv;
    std::vector<troom> rooms;  // in the game's room order, each with its instances
    tadditionalrec additional;
};

// Writes the slot beside `file` and then puts it in place in one step, so that a failure leaves
// any earlier slot whole. Throws IoError or FormatError naming the file.
void WriteSlotArchive(const std::filesystem::path& file, const EngineState& s,
                      const tadditionalrec& additional);

// Reads and checks a whole slot without changing anything. The slot must hold exactly this
// game's rooms, in order, and name one of them as the room to continue in. Throws FormatError
// (or IoError) naming the file and the entry when it does not fit or is damaged.
SavedGame ReadSlotArchive(const std::filesystem::path& file, const EngineState& s);

}  // namespace ondrel::engine
