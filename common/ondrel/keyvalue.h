#pragma once

// Lines of key="value" pairs, as in languages.txt and ondrel.ini.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ondrel {

using Lines = std::vector<std::string>;

// Index of the first line at or after `start` containing key + "=\"" anywhere, or -1.
int FindKey(const Lines& lines, int start, std::string_view key);

// The key's value in line `index`; nullopt when the line does not hold the key (or the index is
// out of range), which therefore equals no real text.
std::optional<std::string> ReadValue(const Lines& lines, int index, std::string_view key);

// ReadValue of the first line holding the key; empty when no line does.
std::string GetKey(const Lines& lines, std::string_view key);

// Splits text at LF, dropping a CR before it; a final line end adds no empty line.
Lines SplitLines(std::string_view text);

// Each line followed by CR LF.
std::string JoinLines(const Lines& lines);

}  // namespace ondrel
