#pragma once

#include <ostream>

#include <nlohmann/json.hpp>

#include "ondrel/package.h"

namespace ondrel {

// Everything a package holds, as JSON: entry names, every record field, the language lines.
// prefs.dat and inv.dat are read as the player reads them, their first record, with a warning on
// `notes` when more follows. Throws FormatError naming the entry when a record file is missing
// or malformed.
nlohmann::json DumpPackage(const Package& package, std::ostream& notes);

}  // namespace ondrel
