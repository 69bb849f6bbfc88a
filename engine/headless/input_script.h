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

#include <cstdint>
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

InputScript ParseInputScript(std::string_view text);

// One input as a line of the file, without the line end (mouse and key inputs only).
std::string FormatInput(const ScriptInput& in);

}  // namespace ondrel::engine
