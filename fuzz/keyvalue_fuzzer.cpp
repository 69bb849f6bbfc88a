/*
 * Checks the key-value reader: each line found for the key yields a value shorter than that line,
 * and splitting the joined lines gives them back unchanged.
 */
#include <cstdlib>

#include "ondrel/keyvalue.h"

// The input is a key, a NUL byte, then the text of a key-value file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t cut = input.find('\0');
    // Without a NUL there is no key, so the input is skipped.
    if (cut == std::string_view::npos) return 0;
    std::string_view key = input.substr(0, cut);
    ondrel::Lines lines = ondrel::SplitLines(input.substr(cut + 1));
    for (int at = ondrel::FindKey(lines, 0, key); at >= 0;
         at = ondrel::FindKey(lines, at + 1, key)) {
        std::optional<std::string> value = ondrel::ReadValue(lines, at, key);
        if (!value || value->size() >= lines[at].size()) std::abort();
    }
    ondrel::GetKey(lines, key);
    if (ondrel::SplitLines(ondrel::JoinLines(lines)) != lines) std::abort();
    return 0;
}
