#pragma once

// Numbers in scripts: values written as text, and the signed-byte integer variables.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ondrel::engine {

// An optional sign and decimal digits, within 32 bits; nothing else.
std::optional<int32_t> ParseDecimal(std::string_view text);

// `value` modulo 256 as a signed byte: 200 is -56, 130 is -126.
int8_t SignedByte(int64_t value);

// The integer `text` holds; 0 when it is not a decimal integer, reported on stderr with the
// command and the object.
int32_t ScriptInteger(const std::string& text, const std::string& command,
                      const std::string& object);

}  // namespace ondrel::engine
