#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace ondrel {

// Writes record `index` into `out`, which is one record long and zeroed.
using RecordEncoder = std::function<void(std::size_t index, std::span<uint8_t> out)>;

}  // namespace ondrel
