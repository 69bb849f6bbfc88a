// The player: `engine game.adg`, or `engine --headless ... game.adg` for automated runs.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "flow/game/game_extensions.h"
#include "platform/stop_signals.h"
#include "runs/launch/run_engine.h"
#include "runs/start/command_line.h"
#include "sdl/sdl_platform.h"

int main(int argc, char** argv) {
    // Drops the program name and keeps the rest in order.
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Help and version need no window.
    if (std::optional<std::string> info = ondrel::engine::InfoText(args)) {
        std::cout << *info;
        return 0;
    }
    // Must run before the platform is built, as the stop-signal interface requires.
    ondrel::engine::InstallStopSignals();
    bool headless = false;
    // "--headless" anywhere among the arguments picks the platform mode before the full command
    // line is read.
    for (const std::string& a : args) headless = headless || a == "--headless";
    try {
        ondrel::engine::SdlPlatform platform(headless);
        ondrel::engine::GameExtensions extensions;
        return ondrel::engine::RunEngine(platform, extensions, args);
    } catch (const std::exception& e) {
        std::cerr << "engine: " << e.what() << "\n";
        return 1;
    }
}
