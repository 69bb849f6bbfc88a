#pragma once

// The values of prefs.dat the player checks before it opens its window. pack and the linter
// refuse the same values with the same words, so that no program passes a game the player
// refuses to start.

#include <optional>
#include <string>

#include "ondrel/records.h"

namespace ondrel {

inline constexpr int kMinWindowSide = 2;
inline constexpr int kMaxWindowSide = 4096;

struct StartProblem {
    const char* field;  // the record's field at fault
    std::string text;   // "window size -1 x 480 is not usable"
};

// Why the player would refuse to start with `prefs`, or nothing when it starts.
std::optional<StartProblem> FindStartProblem(const tprefsrec& prefs);

}  // namespace ondrel
