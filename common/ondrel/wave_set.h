#pragma once

// Wave sets (".dxw"): an ordered list of named sounds.
// Stored form, little-endian: "ODXW", u16 version 1, u16 flags 0, u32 count; per item: u16 name
// length, name (UTF-8), u32 length, that many bytes of a RIFF WAVE file.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ondrel {

struct WaveItem {
    std::string name;
    std::vector<uint8_t> wav;
    bool operator==(const WaveItem&) const = default;
};

struct WaveSet {
    std::vector<WaveItem> items;
    bool operator==(const WaveSet&) const = default;
};

std::vector<uint8_t> EncodeWaveSet(const WaveSet& set);
// Throws FormatError naming `entry` when the bytes are not a well-formed set.
WaveSet DecodeWaveSet(std::span<const uint8_t> bytes, const std::string& entry);

}  // namespace ondrel
