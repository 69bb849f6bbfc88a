// The input file of a headless run. Every accepted input must be one the runner can act on.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/platform.h"
#include "runs/headless/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using ondrel::engine::InputVerb;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        // Frames must start at 1, stay within kMaxFrame and never go down from one input to the
        // next; last starts at 0, so the first input only meets the lower bound.
        int64_t last = 0;
        for (const ondrel::engine::ScriptInput& in :
             ondrel::engine::ParseInputScript(text).inputs) {
            if (in.frame < 1 || in.frame > ondrel::engine::kMaxFrame || in.frame < last)
                std::abort();
            last = in.frame;
            // Files stay below the input file's folder.
            if (in.file.starts_with('/') || in.file == ".." || in.file.starts_with("../") ||
                in.file.find("/../") != std::string::npos || in.file.ends_with("/.."))
                std::abort();
            if (in.verb == InputVerb::kKey && (in.key < 0 || in.key >= ondrel::engine::kKeyCount))
                std::abort();
            // Dump and screenshot inputs must name a file, and no other verb may carry one.
            const bool wantsfile = in.verb == InputVerb::kDump || in.verb == InputVerb::kScreenshot;
            if (wantsfile == in.file.empty()) std::abort();
            // An expect input, and only an expect input, carries a non-empty expected source.
            if ((in.verb == InputVerb::kExpect) != !in.expect.source.empty()) std::abort();
            if (in.verb == InputVerb::kMove || in.verb == InputVerb::kClick ||
                in.verb == InputVerb::kRightClick || in.verb == InputVerb::kKey) {
                // What a recording writes must read back as the same input.
                const auto again = ondrel::engine::ParseInputScript(FormatInput(in)).inputs;
                // Formatting and parsing again must give exactly one input with the same verb,
                // coordinates and key.
                if (again.size() != 1 || again[0].verb != in.verb || again[0].x != in.x ||
                    again[0].y != in.y || again[0].key != in.key)
                    std::abort();
            }
        }
    } catch (const ondrel::engine::InputScriptError& e) {
        // A refused script is allowed only when its message begins with "line ", so every refusal
        // points at a line.
        if (std::string_view(e.what()).substr(0, 5) != "line ") std::abort();
    }
    return 0;
}
