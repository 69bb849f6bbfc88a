// The page has no font configuration: every face is the one font packed with the page, the one
// the native bundle carries, so text is drawn alike.
#include "sdl/font_lookup.h"

namespace ondrel::engine {

std::string FindFontFile(const std::string&, const std::filesystem::path&) {
    return "/ondrel/DejaVuSans.ttf";
}

void ReleaseFontLookup() {}

}  // namespace ondrel::engine
