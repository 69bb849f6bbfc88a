#pragma once

// The input file of a headless run: one input per line, "FRAME VERB ARGS"; lines starting with
// '#' and blank lines are skipped.
//   move X Y, click X Y, rclick X Y    mouse position (and a left or right click)
//   key NAME                           space, enter, escape, f4 or f10
//   dump FILE, screenshot FILE         written after the frame has been drawn

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ondrel::engine {

enum class InputVerb { kMove, kClick, kRightClick, kKey, kDump, kScreenshot };

struct ScriptInput {
    int64_t frame = 0;
    InputVerb verb = InputVerb::kMove;
    int32_t x = 0, y = 0;
    int key = 0;       // key number for kKey
    std::string file;  // for kDump and kScreenshot
};

// A malformed line; the message starts with "line N: ".
class InputScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The inputs in file order.
std::vector<ScriptInput> ParseInputScript(std::string_view text);

}  // namespace ondrel::engine
