// The player in a web page. The page passes the command line (built from its address) and the
// files it fetched; when the run ends the page shows what it wrote.

#include <emscripten.h>
#include <sys/stat.h>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "flow/game/game_extensions.h"
#include "runs/launch/run_engine.h"
#include "web/web_platform.h"

EM_JS(void, ReportFinished, (int status), { Module.ondrelFinished(status); });

int main(int argc, char** argv) {
    // No shell hands the page a umask, and emscripten's own masks every permission: files the
    // player writes (the extracted music, the saves) could not be read back.
    umask(022);
    const std::vector<std::string> args(argv + 1, argv + argc);
    bool headless = false;
    for (const std::string& a : args) headless = headless || a == "--headless";
    int status = 1;
    try {
        ondrel::engine::WebPlatform platform(headless);
        ondrel::engine::GameExtensions extensions;
        status = ondrel::engine::RunEngine(platform, extensions, args);
    } catch (const std::exception& e) {
        std::cerr << "engine: " << e.what() << "\n";
    }
    ReportFinished(status);
    return status;
}
