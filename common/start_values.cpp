/*
 * Checks the window size stored in the preferences against kMinWindowSide to kMaxWindowSide
 * inclusive. It reports the first side that is out of range, checking width before height.
 */
#include "ondrel/start_values.h"

namespace ondrel {

namespace {

bool UsableSide(int side) {
    return side >= kMinWindowSide && side <= kMaxWindowSide;
}

}  // namespace

std::optional<StartProblem> FindStartProblem(const tprefsrec& prefs) {
    if (UsableSide(prefs.width) && UsableSide(prefs.height)) return std::nullopt;
    // When both sides are out of range, width is named, and the message shows both values.
    return StartProblem{UsableSide(prefs.width) ? "height" : "width",
                        "window size " + std::to_string(prefs.width) + " x " +
                            std::to_string(prefs.height) + " is not usable"};
}

}  // namespace ondrel
