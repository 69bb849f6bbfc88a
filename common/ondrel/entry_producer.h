#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace ondrel {

// Writes an entry's bytes into `bytes`, which arrives empty but may keep the capacity an earlier
// entry left in it.
using EntryProducer = std::function<void(std::vector<uint8_t>& bytes)>;

}  // namespace ondrel
