#include "ondrel/package.h"

namespace ondrel {

namespace {

// '*' matches any run (backslashes included), '?' exactly one character.
bool Glob(std::string_view name, std::string_view pattern) {
    std::size_t n = 0, p = 0;
    std::size_t star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
    if (Glob(name, pattern)) return true;
    // A trailing ".*" may also match nothing, so "*.*" matches names without an extension.
    return pattern.ends_with(".*") && Glob(name, pattern.substr(0, pattern.size() - 2));
}

}  // namespace ondrel
