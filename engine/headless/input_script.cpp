/*
 * Parses the text of a headless input file into a list of inputs, one for each line that is not
 * blank and does not start with '#'. Each line is split into words separated by spaces or tabs: a
 * frame number from 1, a verb, and that verb's arguments, which must use up the line exactly. A
 * bad line throws invalid_argument, which ParseInputScript throws again as InputScriptError with
 * the line number (counting from 1) in front.
 */
#include "headless/input_script.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/platform.h"

namespace ondrel::engine {

namespace {

// Carriage return is included so lines ending in CR LF trim cleanly; the caller splits on the
// newline itself.
constexpr std::string_view kSpaces = " \t\r";

std::string_view Trim(std::string_view s) {
    const std::size_t a = s.find_first_not_of(kSpaces);
    // An empty view, or one made only of spaces, gives an empty view.
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(kSpaces) - a + 1);
}

// Splits off the first word of `rest`.
std::string_view NextWord(std::string_view& rest) {
    rest = Trim(rest);
    // With no space left the whole rest is one word; min turns npos into the size.
    const std::size_t end = std::min(rest.find_first_of(kSpaces), rest.size());
    std::string_view word = rest.substr(0, end);
    // The separator stays in rest for the next Trim to remove; when rest is empty the word is
    // empty too.
    rest = rest.substr(end);
    return word;
}

template <class T>
std::optional<T> Number(std::string_view word) {
    T n{};
    auto [end, err] = std::from_chars(word.data(), word.data() + word.size(), n);
    // Rejects empty words, out-of-range values and trailing characters: "12x" fails, and so does
    // "+5", because from_chars takes no plus sign.
    if (word.empty() || err != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return n;
}

std::optional<int> KeyNumber(std::string_view name) {
    // The position in this list is the key number, in the same order as the platform's KeyNumber
    // enum.
    constexpr std::string_view kNames[kKeyCount] = {"space", "enter", "escape", "f4", "f10"};
    for (int n = 0; n < kKeyCount; ++n)
        if (name == kNames[n]) return n;
    return std::nullopt;
}

ScriptInput ParseLine(std::string_view line) {
    ScriptInput in;
    std::string_view rest = line;
    std::string_view frame = NextWord(rest);
    std::optional<int64_t> f = Number<int64_t>(frame);
    // Zero and negative frames are refused, so "0 key space" fails here.
    if (!f || *f < 1)
        throw std::invalid_argument("frame must be a number from 1, got \"" + std::string(frame) +
                                    "\"");
    in.frame = *f;
    const std::string verb(NextWord(rest));
    if (verb == "move" || verb == "click" || verb == "rclick") {
        in.verb = verb == "move"    ? InputVerb::kMove
                  : verb == "click" ? InputVerb::kClick
                                    : InputVerb::kRightClick;
        std::string_view xs = NextWord(rest), ys = NextWord(rest);
        std::optional<int32_t> x = Number<int32_t>(xs), y = Number<int32_t>(ys);
        // A missing coordinate is an empty word and fails to parse.
        if (!x || !y) throw std::invalid_argument(verb + " needs X and Y as numbers");
        in.x = *x;
        in.y = *y;
    } else if (verb == "key") {
        std::string_view name = NextWord(rest);
        std::optional<int> key = KeyNumber(name);
        if (!key)
            throw std::invalid_argument("unknown key \"" + std::string(name) +
                                        "\" (space, enter, escape, f4, f10)");
        in.verb = InputVerb::kKey;
        in.key = *key;
    } else if (verb == "dump" || verb == "screenshot") {
        in.verb = verb == "dump" ? InputVerb::kDump : InputVerb::kScreenshot;
        // The file name is the trimmed rest of the line, so it may contain spaces.
        in.file = std::string(Trim(rest));
        // Emptied so that the check for trailing text below passes.
        rest = {};
        if (in.file.empty()) throw std::invalid_argument(verb + " needs a file name");
    } else {
        throw std::invalid_argument("unknown verb \"" + verb + "\"");
    }
    // Words left over after the arguments are an error, for example "5 key space enter".
    if (!Trim(rest).empty())
        throw std::invalid_argument("unexpected \"" + std::string(Trim(rest)) + "\" after " + verb);
    return in;
}

}  // namespace

std::vector<ScriptInput> ParseInputScript(std::string_view text) {
    std::vector<ScriptInput> inputs;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = Trim(text.substr(0, end));
        // Moves past the line and its newline; after a final line with no newline the text becomes
        // empty and the loop ends.
        text = end < text.size() ? text.substr(end + 1) : std::string_view{};
        // Counted before lines are skipped, so blank and comment lines still count toward the
        // number reported.
        ++number;
        // The '#' test comes after trimming, so indented comments are skipped too.
        if (line.empty() || line.front() == '#') continue;
        try {
            inputs.push_back(ParseLine(line));
        } catch (const std::invalid_argument& e) {
            throw InputScriptError("line " + std::to_string(number) + ": " + e.what());
        }
    }
    return inputs;
}

}  // namespace ondrel::engine
