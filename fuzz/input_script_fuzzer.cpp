// The input file of a headless run. Every accepted input must be one the runner can act on.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "headless/input_script.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using ondrel::engine::InputVerb;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        for (const ondrel::engine::ScriptInput& in : ondrel::engine::ParseInputScript(text)) {
            if (in.frame < 1) std::abort();
            if (in.verb == InputVerb::kKey && (in.key < 0 || in.key >= ondrel::engine::kKeyCount))
                std::abort();
            const bool wantsfile = in.verb == InputVerb::kDump || in.verb == InputVerb::kScreenshot;
            if (wantsfile == in.file.empty()) std::abort();
        }
    } catch (const ondrel::engine::InputScriptError& e) {
        if (std::string_view(e.what()).substr(0, 5) != "line ") std::abort();
    }
    return 0;
}
