/*
 * Turns script text into numbers: only a whole optional sign and digits parse, ScriptInteger falls
 * back to 0 with a report, and SignedByte wraps into -128..127.
 */
#include "script/interpreter/script_numbers.h"

#include <charconv>
#include <iostream>

namespace ondrel::engine {

std::optional<int32_t> ParseDecimal(std::string_view text) {
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    // from_chars takes no "+", so it is stripped here, and "+-" is refused; out-of-range values
    // fail below.
    if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Keeps the low eight bits of the two's-complement value, so negatives wrap too: -129 gives 127.
int8_t SignedByte(int64_t value) {
    return static_cast<int8_t>(static_cast<uint8_t>(static_cast<uint64_t>(value) & 0xFFu));
}

int32_t ScriptInteger(const std::string& text, const std::string& command,
                      const std::string& object) {
    if (std::optional<int32_t> value = ParseDecimal(text)) return *value;
    std::cerr << "engine: " << command << " on \"" << object << "\": \"" << text
              << "\" is not a decimal integer; 0 is used\n";
    return 0;
}

}  // namespace ondrel::engine
