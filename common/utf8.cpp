#include "ondrel/utf8.h"

namespace ondrel {

std::string_view CutUtf8(std::string_view text, std::size_t maxbytes) {
    if (text.size() <= maxbytes) return text;
    std::size_t end = maxbytes;
    // Step back over continuation bytes to the start of the character that would be split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace ondrel
