#pragma once

// Names and texts are bytes. Most are UTF-8; games made elsewhere hold single-byte Western text.
// Every program shows, cuts, counts and converts them by one rule: a text that is well-formed
// UTF-8 is UTF-8, any other text is Windows-1252, one character per byte.

#include <cstddef>
#include <string>
#include <string_view>

namespace ondrel {

// Whether `text` is well-formed UTF-8: no stray or missing continuation bytes, overlong forms,
// surrogates or code points past U+10FFFF.
bool IsUtf8(std::string_view text);

// The text as UTF-8 for showing: `text` itself when it is UTF-8, otherwise each byte read as
// Windows-1252. The five bytes Windows-1252 leaves undefined (81 8D 8F 90 9D) become the control
// characters of the same number, so no two texts show alike.
std::string ShownText(std::string_view text);

// What a field stores after the author saw `old` and left `shown`: the old bytes when `shown` is
// what they show, otherwise `shown` itself (UTF-8, as typed).
std::string KeptText(std::string_view shown, std::string_view old);

// KeptText line by line, for texts of lines ended by '\n': a line stays when the line of the
// same number is left as shown.
std::string KeptLines(std::string_view shown, std::string_view old);

// The longest prefix of at most `maxbytes` bytes that does not split a character: whole UTF-8
// characters of a UTF-8 text, whole bytes of any other.
std::string_view CutText(std::string_view text, std::size_t maxbytes);

// Characters by the same rule: UTF-8 characters of a UTF-8 text, otherwise bytes.
std::size_t CharacterCount(std::string_view text);

}  // namespace ondrel
