/*
 * Reads the engine's command line. InfoText looks for help or version anywhere in the arguments.
 * ParseCommandLine fills a CommandLine from options and one game path, and throws
 * std::invalid_argument with a message meant for the user for anything it refuses. Numbers must be
 * whole std::from_chars numbers.
 */
#include "runs/start/command_line.h"

#include <charconv>
#include <stdexcept>

namespace ondrel::engine {

namespace {

template <class T>
T ParseNumber(const std::string& option, const std::string& value) {
    T n{};
    auto [end, err] = std::from_chars(value.data(), value.data() + value.size(), n);
    // Example: "--seed 12x" fails because parsing stops before x, and "--seed -1" fails because
    // uint32_t takes no sign.
    if (err != std::errc() || end != value.data() + value.size() || value.empty())
        throw std::invalid_argument(option + " needs a number, got \"" + value + "\"");
    return n;
}

constexpr const char* kHelpText =
    "Usage: engine [OPTIONS] GAME.adg\n"
    "Plays the game package GAME.adg in a window (F4 full screen, F10 debug view).\n"
    "\n"
    "Options:\n"
    "  --headless         play without a window or sound, 25 ms of game time a frame\n"
    "  --ticks N          headless: play N frames (default: up to the last input)\n"
    "  --input FILE       headless: mouse and key input by frame, one \"FRAME VERB ARGS\" a line\n"
    "  --seed N           fix every random draw\n"
    "  --saves DIR        keep the saved games in DIR (default: a folder named after the game\n"
    "                     in \"saves\" beside the program, or in ~/.local/share/ondrel/saves)\n"
    "  --dump-state FILE  headless: write the game state as JSON at the end\n"
    "  --screenshot FILE  headless: write the last frame as PNG at the end\n"
    "  --check            headless: report the input file's \"expect\" lines as TAP\n"
    "  --record FILE      play in a window and write its mouse and key input to FILE,\n"
    "                     by frame, as --input reads it\n"
    "  -h, --help         print this help and exit\n"
    "  --version          print the version and exit\n";

}  // namespace

// Checks every argument and returns on the first match, so "--version --help" prints the version.
std::optional<std::string> InfoText(const std::vector<std::string>& args) {
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") return kHelpText;
        if (a == "--version") return std::string(kEngineCaption) + "\n";
    }
    return std::nullopt;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // value takes the next argument even when it starts with "--", so "--input --headless"
        // reads "--headless" as the file name.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        // A repeated option is not refused; the later value replaces the earlier one.
        if (a == "--headless")
            cl.headless = true;
        else if (a == "--seed")
            cl.seed = ParseNumber<uint32_t>(a, value());
        else if (a == "--ticks") {
            cl.ticks = ParseNumber<int64_t>(a, value());
            // 0 is accepted as a tick count.
            if (*cl.ticks < 0) throw std::invalid_argument("--ticks must not be negative");
        } else if (a == "--input")
            cl.input = value();
        else if (a == "--saves")
            cl.saves = value();
        else if (a == "--dump-state")
            cl.dumpstate = value();
        else if (a == "--screenshot")
            cl.screenshot = value();
        else if (a == "--record")
            cl.record = value();
        else if (a == "--check")
            cl.check = true;
        else if (a.starts_with("--"))
            throw std::invalid_argument("unknown option " + a);
        else if (!cl.game.empty())
            throw std::invalid_argument("more than one game: " + a);
        else
            cl.game = a;
    }
    // This check comes after the loop, so the two options conflict in either order.
    if (cl.headless && !cl.record.empty())
        throw std::invalid_argument("--record plays in a window, not with --headless");
    return cl;
}

}  // namespace ondrel::engine
