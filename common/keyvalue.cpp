/*
 * Finds and reads key="value" pairs in text split into lines, and joins lines back with CR LF.
 * FindKey gives the line index that ReadValue then reads, and GetKey chains the two from the first
 * line. The key is matched anywhere in a line, so key "name" also matches inside filename="x".
 */
#include "ondrel/keyvalue.h"

namespace ondrel {

namespace {
std::string SearchText(std::string_view key) {
    return std::string(key) + "=\"";
}
}  // namespace

int FindKey(const Lines& lines, int start, std::string_view key) {
    const std::string search = SearchText(key);
    // A negative start counts as 0.
    for (std::size_t i = start < 0 ? 0 : static_cast<std::size_t>(start); i < lines.size(); ++i)
        if (lines[i].find(search) != std::string::npos) return static_cast<int>(i);
    return -1;
}

std::optional<std::string> ReadValue(const Lines& lines, int index, std::string_view key) {
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size()) return std::nullopt;
    const std::string& line = lines[index];
    const std::string search = SearchText(key);
    std::size_t at = line.find(search);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t begin = at + search.size();
    // The closing quote may be the line's last character or be followed by one more (a space),
    // so the value ends at the first quote before the last character, or before the last one.
    const std::size_t last = line.size() - 1;
    // For key k and the line k="", begin and last are both 3, so the value is empty.
    if (begin >= last) return std::string();
    std::size_t end = line.find('"', begin);
    // Without a closing quote the value stops before the last character: the line k="abc gives
    // "ab".
    if (end == std::string::npos) end = last;
    return line.substr(begin, end - begin);
}

std::string GetKey(const Lines& lines, std::string_view key) {
    return ReadValue(lines, FindKey(lines, 0, key), key).value_or(std::string());
}

// A CR is dropped only before an LF, so "a\r\nb\r" gives "a" and "b\r".
Lines SplitLines(std::string_view text) {
    Lines lines;
    while (!text.empty()) {
        std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        if (lf != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (lf == std::string_view::npos) break;
        text.remove_prefix(lf + 1);
    }
    return lines;
}

std::string JoinLines(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        // Every line, the last included, ends with CR LF.
        text += "\r\n";
    }
    return text;
}

}  // namespace ondrel
