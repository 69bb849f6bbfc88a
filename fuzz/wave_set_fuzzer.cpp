#include <cstdlib>

#include "ondrel/errors.h"
#include "ondrel/wave_set.h"

// Whatever decodes must survive encoding and decoding again unchanged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    try {
        ondrel::WaveSet set = ondrel::DecodeWaveSet(bytes, "fuzz.dxw");
        if (ondrel::DecodeWaveSet(ondrel::EncodeWaveSet(set), "again") != set) std::abort();
    } catch (const ondrel::FormatError&) {
    }
    return 0;
}
