#pragma once

#include <nlohmann/json.hpp>

#include "ondrel/package.h"

namespace ondrel {

// Everything a package holds, as JSON: entry names, every record field, the language lines.
// Throws FormatError naming the entry when a record file is missing or malformed.
nlohmann::json DumpPackage(const Package& package);

}  // namespace ondrel
