/*
 * Decodes the input as a PNG three ways, checks header sizes against the decoded images and the
 * pixel count, then checks that re-encoding keeps every ARGB pixel.
 */
#include <cstdlib>

#include "ondrel/errors.h"
#include "ondrel/png_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    try {
        ondrel::PngSize header = ondrel::ReadPngSize(bytes, "fuzz.png");
        ondrel::Image raw = ondrel::DecodePngRaw(bytes, "fuzz.png");
        ondrel::Image argb = ondrel::DecodePng(bytes, "fuzz.png");
        if (raw.width != header.width || argb.height != header.height ||
            argb.pixels.size() != static_cast<std::size_t>(argb.width) * argb.height)
            std::abort();
        // Only pixels are compared after the round trip.
        ondrel::Image back = ondrel::DecodePng(ondrel::EncodePng(argb), "again");
        if (back.pixels != argb.pixels) std::abort();
    } catch (const ondrel::FormatError&) {
    }
    return 0;
}
