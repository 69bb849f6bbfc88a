/*
 * Checks text for well-formed UTF-8, and shows text that is not by reading each byte as one
 * character and encoding it again. KeptText and KeptLines go back from the shown text to the
 * original bytes wherever the user left it unchanged. CutText and CharacterCount measure by
 * characters only for valid UTF-8 and fall back to bytes otherwise.
 */
#include "ondrel/utf8.h"

#include <algorithm>
#include <cstdint>

namespace ondrel {

namespace {

// Windows-1252 at 0x80..0x9F; the undefined bytes keep their own code point.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Three bytes are enough here, because every code passed in comes from a single byte or the table
// and is below 0x10000.
void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const uint8_t lead = static_cast<uint8_t>(text[i]);
        int more = 0;
        uint32_t code = 0, least = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            more = 1, code = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            more = 2, code = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            more = 3, code = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // The bytes left after the lead must number at least `more`. This cannot underflow, since
        // i < size.
        if (text.size() - i - 1 < static_cast<std::size_t>(more)) return false;
        for (int k = 1; k <= more; ++k) {
            const uint8_t next = static_cast<uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Refuses overlong forms, codes past U+10FFFF and surrogates. For example, C0 80 decodes
        // to 0, which is below 0x80.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

std::string ShownText(std::string_view text) {
    if (IsUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text) {
        const uint8_t byte = static_cast<uint8_t>(c);
        // Other bytes keep their own code point. For example, 0xE9 becomes U+00E9, which is
        // written as C3 A9.
        AppendUtf8(out, byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte);
    }
    return out;
}

std::string KeptText(std::string_view shown, std::string_view old) {
    // When shown equals what old would be shown as, old's own bytes are kept, so an unchanged
    // original that is not UTF-8 survives.
    return std::string(ShownText(old) == shown ? old : shown);
}

// Pairs shown and old line by line. When oldat passes old.size(), the remaining shown lines are
// taken as they are. For example, old "a\nb" with shown "a\nb\nc" pairs a and b and keeps c.
std::string KeptLines(std::string_view shown, std::string_view old) {
    std::string kept;
    std::size_t at = 0, oldat = 0;
    while (true) {
        const std::size_t end = std::min(shown.find('\n', at), shown.size());
        const std::string_view line = shown.substr(at, end - at);
        if (oldat <= old.size()) {
            const std::size_t oldend = std::min(old.find('\n', oldat), old.size());
            kept += KeptText(line, old.substr(oldat, oldend - oldat));
            oldat = oldend + 1;
        } else {
            kept += line;
        }
        if (end == shown.size()) return kept;
        kept += '\n';
        at = end + 1;
    }
}

std::string_view CutText(std::string_view text, std::size_t maxbytes) {
    if (text.size() <= maxbytes) return text;
    // Text that is not UTF-8 is cut at the byte.
    if (!IsUtf8(text)) return text.substr(0, maxbytes);
    std::size_t end = maxbytes;
    // Step back over continuation bytes to the start of the character that would be split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

std::size_t CharacterCount(std::string_view text) {
    if (!IsUtf8(text)) return text.size();
    std::size_t count = 0;
    // Counts every byte that is not a continuation byte, which is one per character.
    for (const unsigned char c : text) count += (c & 0xC0u) != 0x80u;
    return count;
}

}  // namespace ondrel
