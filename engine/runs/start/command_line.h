#pragma once

// The player's command line:
//   engine GAME.adg
//   engine --headless [--seed N] [--ticks N] [--input FILE] [--saves DIR]
//          [--dump-state FILE] [--screenshot FILE] [--check] GAME.adg
//   engine --record FILE [--seed N] [--saves DIR] GAME.adg
// (--saves also applies to a windowed run; --check prints the input file's expectations as TAP).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ondrel::engine {

inline constexpr const char* kUsageText = "Usage : \"engine gamefile.adg\"";
// The window's caption until the game's own replaces it; also what --version prints.
inline constexpr const char* kEngineCaption = "Ondrel engine v 0.9";

struct CommandLine {
    std::string game;  // empty: the parameter is missing
    bool headless = false;
    bool check = false;
    std::optional<uint32_t> seed;
    std::optional<int64_t> ticks;
    std::string input, saves, dumpstate, screenshot;
    std::string record;  // a windowed run writing its input to this file
};

// Throws std::invalid_argument naming the offending option.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// What "--help" (or "-h") and "--version" print, when one of them is given; nothing is played.
std::optional<std::string> InfoText(const std::vector<std::string>& args);

}  // namespace ondrel::engine
