#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ondrel {

// The longest prefix of `text` of at most `maxbytes` bytes that does not split a UTF-8 character.
std::string_view CutUtf8(std::string_view text, std::size_t maxbytes);

}  // namespace ondrel
