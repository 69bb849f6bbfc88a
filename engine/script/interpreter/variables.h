#pragma once

// An instance's script variables: numbers 0..4 are signed bytes, 5..9 texts.

#include <cstdint>
#include <string>

#include "ondrel/records.h"

namespace ondrel::engine {

inline constexpr int kFirstTextVariable = 5;
inline constexpr int kVariables = 10;

inline bool IsVariable(int number) {
    return number >= 0 && number < kVariables;
}
inline bool IsTextVariable(int number) {
    return number >= kFirstTextVariable && number < kVariables;
}

}  // namespace ondrel::engine
