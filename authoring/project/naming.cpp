/*
 * Builds default names for new items and picture names from file paths; both are string functions
 * that depend on their arguments alone.
 */
#include "project/naming.h"

#include <unordered_set>

namespace ondrel::editor {

std::string NumberedName(std::string_view kindword, const std::vector<std::string>& taken) {
    std::unordered_set<std::string> used(taken.begin(), taken.end());
    // Counting starts at 0: with "room0" and "room1" taken, the result is "room2". Matching is
    // case-sensitive; the loop ends because `taken` is finite.
    for (long number = 0;; ++number) {
        std::string candidate = std::string(kindword) + std::to_string(number);
        if (!used.contains(candidate)) return candidate;
    }
}

std::string PictureNameFromFile(std::string_view path) {
    std::size_t slash = path.find_last_of("/\\");
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::size_t dot = file.rfind('.');
    // The dot > 0 test keeps a name such as ".hidden" whole instead of making it empty.
    if (dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
    return std::string(file);
}

}  // namespace ondrel::editor
