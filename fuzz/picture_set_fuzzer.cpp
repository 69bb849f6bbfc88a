/*
 * Decodes the input as a picture set and aborts unless encoding and decoding it again gives an
 * equal set; refused inputs are ignored.
 */
#include <cstdlib>

#include "ondrel/errors.h"
#include "ondrel/picture_set.h"

// Whatever decodes must survive encoding and decoding again unchanged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    try {
        ondrel::PictureSet set = ondrel::DecodePictureSet(bytes, "fuzz.dxg");
        if (ondrel::DecodePictureSet(ondrel::EncodePictureSet(set), "again") != set) std::abort();
    } catch (const ondrel::FormatError&) {
    }
    return 0;
}
