#pragma once

#include <string>

namespace ondrel::engine {

// The file of the installed face closest to `family` (fontconfig's match, with a generic family
// behind it); empty when fontconfig finds nothing.
std::string FindFontFile(const std::string& family);

// Frees what fontconfig keeps between look-ups.
void ReleaseFontLookup();

}  // namespace ondrel::engine
