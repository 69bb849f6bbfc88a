/*
 * Encodes a set of named sounds as a magic-tagged header and, per item, a name with a 16-bit
 * length and the sound bytes with a 32-bit length, then decodes that same layout back. Decoding
 * requires the input to end right after the last item.
 */
#include "ondrel/wave_set.h"

#include "ondrel/byte_stream.h"

namespace ondrel {

namespace {
constexpr std::string_view kMagic = "ODXW";
// Name length and sound length of an item with no name or sound.
constexpr std::size_t kMinItemBytes = 2 + 4;
}  // namespace

std::vector<uint8_t> EncodeWaveSet(const WaveSet& set) {
    ByteWriter out;
    WriteSetHeader(out, kMagic, set.items.size());
    for (const WaveItem& item : set.items) {
        out.text16(item.name);
        out.bytes32(item.wav);
    }
    return out.take();
}

WaveSet DecodeWaveSet(std::span<const uint8_t> bytes, const std::string& entry) {
    ByteReader in(bytes, entry);
    // The count comes from the header, and kMinItemBytes gives that read the smallest size one
    // item can take.
    uint32_t count = ReadSetHeader(in, kMagic, kMinItemBytes);
    WaveSet set;
    for (uint32_t i = 0; i < count; ++i) {
        WaveItem item;
        item.name = in.text(in.u16("name length"), "name");
        std::span<const uint8_t> wav = in.bytes(in.u32("sound length"), "sound");
        item.wav.assign(wav.begin(), wav.end());
        set.items.push_back(std::move(item));
    }
    in.expect_end();
    return set;
}

}  // namespace ondrel
