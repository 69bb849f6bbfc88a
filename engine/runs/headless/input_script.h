#pragma once

// The input file of a headless run: one input per line, "FRAME VERB ARGS"; lines starting with
// '#' and blank lines are skipped. A first line "seed N" fixes the random draws.
//   move X Y, click X Y, rclick X Y    mouse position (and a left or right click)
//   key NAME                           space, enter, escape, f4 or f10
//   dump FILE, screenshot FILE         written after the frame has been drawn
//   expect WHAT ARGS                   checked after the frame has been drawn:
//     room NAME, holding [NAME], cell N [NAME], has NAME, var OBJECT N VALUE,
//     text OBJECT N VALUE, hp N, hint OBJECT TEXT, dialog TEXT, music [FILE],
//     at OBJECT X Y [TOLERANCE], message TEXT
// An OBJECT with spaces is written in double quotes; the last argument runs to the line's end.
// Frames never go back from one line to the next and end at kMaxFrame; a FILE is a path inside
// the input file's folder (no absolute path, no "..").

#include <cstdint>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ondrel::engine {

enum class InputVerb { kMove, kClick, kRightClick, kKey, kDump, kScreenshot, kExpect };

enum class ExpectKind {
    kRoom,
    kHolding,
    kCell,
    kHas,
    kVar,
    kText,
    kHp,
    kHint,
    kDialog,
    kMusic,
    kAt,
    kMessage
};

struct Expectation {
    ExpectKind kind = ExpectKind::kRoom;
    std::string object;  // var, text, hint, at
    std::string value;   // the name, text or value looked for
    int32_t n = 0;       // cell and variable numbers, hit points
    int32_t x = 0, y = 0, tolerance = 0;
    std::string source;  // the line from "expect" on, as written
};

struct ScriptInput {
    int64_t frame = 0;
    InputVerb verb = InputVerb::kMove;
    int32_t x = 0, y = 0;
    int key = 0;       // key number for kKey
    std::string file;  // for kDump and kScreenshot
    Expectation expect;
    int line = 0;  // line number in the file
};

struct InputScript {
    std::optional<uint32_t> seed;
    std::vector<ScriptInput> inputs;  // in file order
};

// A malformed line; the message starts with "line N: ".
class InputScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// 24 hours of play at 25 ms a frame: what one session can hold.
inline constexpr int64_t kMaxFrame = int64_t{24} * 60 * 60 * 1000 / 25;
// A longer line is refused rather than read whole.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;

// Reads an input file line by line, so that a long file never sits in memory whole.
class InputScriptReader {
  public:
    explicit InputScriptReader(std::istream& in) : in_(in) {}

    // The next input in file order, nullopt at the end. Throws InputScriptError.
    std::optional<ScriptInput> Next();
    // The seed of the first line; known once Next() has been called.
    const std::optional<uint32_t>& seed() const { return seed_; }

  private:
    bool ReadLine(std::string& line);

    std::istream& in_;
    int number_ = 0;
    bool first_ = true;
    std::optional<uint32_t> seed_;
    int64_t lastframe_ = 0;
};

// The whole text at once (for short scripts).
InputScript ParseInputScript(std::string_view text);

// One input as a line of the file, without the line end (mouse and key inputs only).
std::string FormatInput(const ScriptInput& in);

}  // namespace ondrel::engine
