/*
 * Parses the headless input format one line at a time. InputScriptReader::Next pulls raw lines
 * straight from the stream buffer, skips blank and '#' lines, and takes "seed N" from the first
 * meaningful line. Every other line goes to ParseLine, which splits it with NextWord and NextName
 * and checks ranges with NumberArgument. Helpers throw std::invalid_argument, and Next rewraps it
 * as InputScriptError with the line number. ParseInputScript collects a whole text through the
 * same reader, and FormatInput writes mouse and key inputs back in the form ParseLine reads.
 */
#include "runs/headless/input_script.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <sstream>
#include <utility>

#include "platform/platform.h"
#include "script/interpreter/variables.h"
#include "state/engine_state.h"

namespace ondrel::engine {

namespace {

constexpr std::string_view kSpaces = " \t\r";

std::string_view Trim(std::string_view s) {
    const std::size_t a = s.find_first_not_of(kSpaces);
    if (a == std::string_view::npos) return {};
    // Once a non-space byte exists at a, find_last_not_of finds one at or after it. Example: for "
    // ab " a is 2 and the last is 3, so the result is substr(2, 2), "ab".
    return s.substr(a, s.find_last_not_of(kSpaces) - a + 1);
}

// Splits off the first word of `rest`.
std::string_view NextWord(std::string_view& rest) {
    rest = Trim(rest);
    // When no space is left, find_first_of returns npos, and min clamps it to the size so the
    // whole rest becomes the word. Empty input gives an empty word.
    const std::size_t end = std::min(rest.find_first_of(kSpaces), rest.size());
    std::string_view word = rest.substr(0, end);
    rest = rest.substr(end);
    return word;
}

template <class T>
std::optional<T> Number(std::string_view word) {
    T n{};
    auto [end, err] = std::from_chars(word.data(), word.data() + word.size(), n);
    // The whole word must be consumed, so "12x" is refused rather than read as 12. from_chars
    // accepts no '+' and no spaces, and accepts '-' only for signed T, so "-1" fails for uint32_t.
    // A value out of T's range fails too.
    if (word.empty() || err != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return n;
}

// A key's number is its index in this table. FormatInput reads the same table, so parsing and
// formatting agree.
constexpr std::string_view kKeyNames[kKeyCount] = {"space", "enter", "escape", "f4", "f10"};

std::optional<int> KeyNumber(std::string_view name) {
    for (int n = 0; n < kKeyCount; ++n)
        if (name == kKeyNames[n]) return n;
    return std::nullopt;
}

// A name that may hold spaces when written in double quotes.
std::string NextName(std::string_view& rest) {
    rest = Trim(rest);
    // Without a leading quote the name ends at the next space, like any word.
    if (rest.empty() || rest.front() != '"') return std::string(NextWord(rest));
    const std::size_t close = rest.find('"', 1);
    if (close == std::string_view::npos) throw std::invalid_argument("missing closing quote");
    std::string name(rest.substr(1, close - 1));
    rest = rest.substr(close + 1);
    // Text stuck to the closing quote, as in "old key"x, is refused, so one word cannot hide
    // inside another.
    if (!rest.empty() && kSpaces.find(rest.front()) == std::string_view::npos)
        throw std::invalid_argument("a space must follow the closing quote");
    return name;
}

// The rest of the line; double quotes around all of it are dropped.
std::string RestOfLine(std::string_view& rest) {
    std::string_view text = Trim(rest);
    rest = {};
    // Quotes are dropped only when they stand at both ends: "hello there" becomes hello there, and
    // "" becomes an empty text.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    return std::string(text);
}

template <class T>
T NumberArgument(std::string_view& rest, const std::string& what, T low, T high) {
    const std::string_view word = NextWord(rest);
    std::optional<T> n = Number<T>(word);
    // Both bounds are inclusive. A missing argument is an empty word, which Number refuses, so the
    // message then shows "".
    if (!n || *n < low || *n > high)
        throw std::invalid_argument(what + " must be a number from " + std::to_string(low) +
                                    " to " + std::to_string(high) + ", got \"" + std::string(word) +
                                    "\"");
    return *n;
}

constexpr std::pair<std::string_view, ExpectKind> kExpectWords[] = {
    {"room", ExpectKind::kRoom},     {"holding", ExpectKind::kHolding},
    {"cell", ExpectKind::kCell},     {"has", ExpectKind::kHas},
    {"var", ExpectKind::kVar},       {"text", ExpectKind::kText},
    {"hp", ExpectKind::kHp},         {"hint", ExpectKind::kHint},
    {"dialog", ExpectKind::kDialog}, {"music", ExpectKind::kMusic},
    {"at", ExpectKind::kAt},         {"message", ExpectKind::kMessage},
};

Expectation ParseExpectation(std::string_view rest) {
    Expectation e;
    e.source = "expect " + std::string(Trim(rest));
    const std::string word(NextWord(rest));
    const auto* known = std::find_if(std::begin(kExpectWords), std::end(kExpectWords),
                                     [&](const auto& k) { return k.first == word; });
    if (known == std::end(kExpectWords))
        throw std::invalid_argument("unknown expectation \"" + word +
                                    "\" (room, holding, cell, has, var, text, hp, hint, dialog, "
                                    "music, at, message)");
    e.kind = known->second;
    // Hit points and coordinates are bounded at plus or minus one billion, a range well inside
    // int32_t.
    constexpr int32_t kBig = 1'000'000'000;
    auto needobject = [&] {
        e.object = NextName(rest);
        if (e.object.empty()) throw std::invalid_argument(word + " needs an object name");
    };
    switch (e.kind) {
        case ExpectKind::kCell:
            e.n = NumberArgument<int32_t>(rest, "the cell", 0, kCells - 1);
            break;
        case ExpectKind::kVar:
            needobject();
            // Numeric variables lie below kFirstTextVariable, and text variables run from there up
            // to kVariables - 1. A numeric value must fit -128 to 127 and is kept as its decimal
            // text in value.
            e.n = NumberArgument<int32_t>(rest, "the variable", 0, kFirstTextVariable - 1);
            e.value = std::to_string(NumberArgument<int32_t>(rest, "the value", -128, 127));
            break;
        case ExpectKind::kText:
            needobject();
            e.n = NumberArgument<int32_t>(rest, "the variable", kFirstTextVariable, kVariables - 1);
            break;
        case ExpectKind::kHp:
            e.n = NumberArgument<int32_t>(rest, "hp", -kBig, kBig);
            break;
        case ExpectKind::kHint:
            needobject();
            break;
        case ExpectKind::kAt:
            needobject();
            e.x = NumberArgument<int32_t>(rest, "X", -kBig, kBig);
            e.y = NumberArgument<int32_t>(rest, "Y", -kBig, kBig);
            // The tolerance is optional; with nothing after Y it stays 0.
            if (!Trim(rest).empty())
                e.tolerance = NumberArgument<int32_t>(rest, "the tolerance", 0, kBig);
            break;
        default:
            break;
    }
    // var, hp and at take all their arguments as numbers. Every other kind takes the rest of the
    // line as its text, quoted or not.
    const bool takestext =
        e.kind != ExpectKind::kVar && e.kind != ExpectKind::kHp && e.kind != ExpectKind::kAt;
    if (takestext) e.value = RestOfLine(rest);
    // Only these kinds accept an empty text. For room, has, dialog and message a missing text is
    // an error.
    const bool mayBeEmpty = e.kind == ExpectKind::kHolding || e.kind == ExpectKind::kCell ||
                            e.kind == ExpectKind::kMusic || e.kind == ExpectKind::kText ||
                            e.kind == ExpectKind::kHint;
    if (takestext && e.value.empty() && !mayBeEmpty)
        throw std::invalid_argument(word + " needs a text to look for");
    // RestOfLine empties rest, so leftover words can only follow the numeric kinds var, hp and at.
    if (!Trim(rest).empty())
        throw std::invalid_argument("unexpected \"" + std::string(Trim(rest)) + "\" after " + word);
    return e;
}

// A relative path that never climbs above its start.
bool IsPathInsideFolder(std::string_view path) {
    // The check works on the text only and splits on '/'. A ".." component anywhere fails, even in
    // "a/../b". Links are checked later by InputFile::OutputPath.
    if (path.starts_with('/')) return false;
    while (!path.empty()) {
        const std::size_t end = std::min(path.find('/'), path.size());
        if (path.substr(0, end) == "..") return false;
        path = end < path.size() ? path.substr(end + 1) : std::string_view{};
    }
    return true;
}

ScriptInput ParseLine(std::string_view line) {
    ScriptInput in;
    std::string_view rest = line;
    std::string_view frame = NextWord(rest);
    std::optional<int64_t> f = Number<int64_t>(frame);
    // The frame is range-checked as int64_t before it is stored. kMaxFrame is 86,400,000 ms / 25 =
    // 3,456,000 frames.
    if (!f || *f < 1 || *f > kMaxFrame)
        throw std::invalid_argument("frame must be a number from 1 to " +
                                    std::to_string(kMaxFrame) + " (24 hours of play), got \"" +
                                    std::string(frame) + "\"");
    in.frame = *f;
    const std::string verb(NextWord(rest));
    // Coordinates may be any int32_t; they are not bounded to the screen here.
    if (verb == "move" || verb == "click" || verb == "rclick") {
        in.verb = verb == "move"    ? InputVerb::kMove
                  : verb == "click" ? InputVerb::kClick
                                    : InputVerb::kRightClick;
        std::string_view xs = NextWord(rest), ys = NextWord(rest);
        std::optional<int32_t> x = Number<int32_t>(xs), y = Number<int32_t>(ys);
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
    } else if (verb == "expect") {
        in.verb = InputVerb::kExpect;
        in.expect = ParseExpectation(rest);
        // ParseExpectation has already refused trailing words, so rest is cleared and the final
        // check passes.
        rest = {};
    } else if (verb == "dump" || verb == "screenshot") {
        in.verb = verb == "dump" ? InputVerb::kDump : InputVerb::kScreenshot;
        // The file name runs to the end of the line, so it may contain spaces without quotes; any
        // quotes stay part of the name.
        in.file = std::string(Trim(rest));
        rest = {};
        if (in.file.empty()) throw std::invalid_argument(verb + " needs a file name");
        if (!IsPathInsideFolder(in.file))
            throw std::invalid_argument(verb + " writes only inside the input file's folder: \"" +
                                        in.file + "\" is absolute or goes up with \"..\"");
    } else {
        throw std::invalid_argument("unknown verb \"" + verb + "\"");
    }
    if (!Trim(rest).empty())
        throw std::invalid_argument("unexpected \"" + std::string(Trim(rest)) + "\" after " + verb);
    return in;
}

// "seed N", nullopt for any other line.
std::optional<uint32_t> ParseSeed(std::string_view line) {
    std::string_view rest = line;
    // If the first meaningful line does not start with "seed", the result is nullopt and Next
    // parses the line as an input.
    if (NextWord(rest) != "seed") return std::nullopt;
    std::optional<uint32_t> seed = Number<uint32_t>(NextWord(rest));
    if (!seed || !Trim(rest).empty()) throw std::invalid_argument("seed needs one number");
    return seed;
}

}  // namespace

// Reads byte by byte from the stream buffer, so the length limit applies before the line grows. It
// returns false only when the end comes before any byte, so a last line without '\n' is still
// returned. A '\r' stays in the line and is removed later by Trim.
bool InputScriptReader::ReadLine(std::string& line) {
    line.clear();
    std::streambuf& buf = *in_.rdbuf();
    bool any = false;
    for (int c; (c = buf.sbumpc()) != std::char_traits<char>::eof();) {
        any = true;
        if (c == '\n') return true;
        // The check comes before the append, so a line of exactly kMaxLineBytes bytes is accepted
        // and one more byte throws. number_ is not yet counted for this line, hence the + 1.
        if (line.size() == kMaxLineBytes)
            throw InputScriptError("line " + std::to_string(number_ + 1) + ": longer than " +
                                   std::to_string(kMaxLineBytes) + " bytes");
        line += static_cast<char>(c);
    }
    if (in_.bad()) throw InputScriptError("line " + std::to_string(number_ + 1) + ": cannot read");
    return any;
}

std::optional<ScriptInput> InputScriptReader::Next() {
    std::string text;
    while (ReadLine(text)) {
        ++number_;
        const std::string_view line = Trim(text);
        // Skipped lines still count in number_, so error messages give the line's real position in
        // the file.
        if (line.empty() || line.front() == '#') continue;
        try {
            // std::exchange clears first_, so only the first meaningful line can be a seed. A
            // later "seed 5" reaches ParseLine and fails as a frame that is not a number.
            if (std::exchange(first_, false) && (seed_ = ParseSeed(line))) continue;
            ScriptInput in = ParseLine(line);
            // Equal frames are allowed, so several inputs can share one frame. lastframe_ starts
            // at 0 and frames start at 1, so the first input always passes.
            if (in.frame < lastframe_)
                throw std::invalid_argument("frame " + std::to_string(in.frame) +
                                            " comes after frame " + std::to_string(lastframe_) +
                                            "; frames must not go back");
            lastframe_ = in.frame;
            // The line number travels with the input, so later errors such as OutputPath's can
            // name it.
            in.line = number_;
            return in;
        } catch (const std::invalid_argument& e) {
            throw InputScriptError("line " + std::to_string(number_) + ": " + e.what());
        }
    }
    return std::nullopt;
}

InputScript ParseInputScript(std::string_view text) {
    // The text is copied into the string stream, and the reader then reads it exactly as it reads
    // a file.
    std::istringstream in{std::string(text)};
    InputScriptReader reader(in);
    InputScript script;
    while (std::optional<ScriptInput> input = reader.Next()) script.inputs.push_back(*input);
    script.seed = reader.seed();
    return script;
}

std::string FormatInput(const ScriptInput& in) {
    std::string line = std::to_string(in.frame) + " ";
    auto at = [&] { return " " + std::to_string(in.x) + " " + std::to_string(in.y); };
    switch (in.verb) {
        case InputVerb::kMove:
            return line + "move" + at();
        case InputVerb::kClick:
            return line + "click" + at();
        case InputVerb::kRightClick:
            return line + "rclick" + at();
        case InputVerb::kKey:
            // in.key is used as an index without a check, so it must be a number KeyNumber
            // produced.
            return line + "key " + std::string(kKeyNames[in.key]);
        default:
            // Dump, screenshot and expect inputs have no recorded form.
            throw std::logic_error("only mouse and key inputs are recorded");
    }
}

}  // namespace ondrel::engine
