#pragma once

// Stored strings are bytes: most are UTF-8, but games made elsewhere hold Latin-1 text. JSON needs
// UTF-8, so a string that is not well-formed UTF-8 is shown as the Latin-1 characters its bytes
// code.

#include <string>
#include <string_view>

namespace ondrel {

// Whether `text` is well-formed UTF-8: no stray or missing continuation bytes, overlong forms,
// surrogates or code points past U+10FFFF.
bool IsUtf8(std::string_view text);

// `text` itself when it is UTF-8, otherwise each byte read as Latin-1 and written in UTF-8.
std::string JsonText(std::string_view text);

}  // namespace ondrel
