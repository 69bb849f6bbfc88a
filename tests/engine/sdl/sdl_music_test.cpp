// MIDI's decoder and sound font are prepared by the first MIDI file the player opens, whatever
// its name, and not by a start that plays no MIDI.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mixer_files.h"
#include "sdl/sdl_platform.h"

namespace ondrel::engine {
namespace {

namespace fs = std::filesystem;

// One track that ends at once.
const std::vector<uint8_t> kMidi = {'M', 'T', 'h', 'd', 0,   0, 0, 6, 0, 0, 0,    1,    0,
                                    96,  'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, 0xFF, 0x2F, 0};

std::vector<uint8_t> SilentWave() {
    std::vector<uint8_t> w = {'R', 'I', 'F',  'F',  44,  0,   0,    0,    'W', 'A', 'V',
                              'E', 'f', 'm',  't',  ' ', 16,  0,    0,    0,   1,   0,
                              1,   0,   0x22, 0x56, 0,   0,   0x44, 0xAC, 0,   0,   2,
                              0,   16,  0,    'd',  'a', 't', 'a',  8,    0,   0,   0};
    w.resize(w.size() + 8, 0);
    return w;
}

struct MusicFile {
    const char* name;
    std::vector<uint8_t> bytes;
    bool midi;
};

TEST(SdlMusic, OnlyAMidiFilePreparesMidi) {
    const fs::path dir =
        fs::temp_directory_path() / ("ondrel-sdl-music-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::vector<MusicFile> files = {
        {"quiet.wav", SilentWave(), false},
        {"missing.mid", {}, false},  // not there at all
        {"tune.mid", kMidi, true},
        {"tune.mus", kMidi, true},  // a MIDI file by its bytes, not its name
    };
    for (const MusicFile& file : files) {
        SdlPlatform platform(true);
        EXPECT_FALSE(audio::MidiPrepared()) << "a start prepares MIDI";
        if (!file.bytes.empty()) {
            std::ofstream out(dir / file.name, std::ios::binary);
            out.write(reinterpret_cast<const char*>(file.bytes.data()),
                      static_cast<std::streamsize>(file.bytes.size()));
        }
        platform.OpenMusic((dir / file.name).string());
        EXPECT_EQ(audio::MidiPrepared(), file.midi) << file.name;
    }
    EXPECT_FALSE(audio::MidiPrepared()) << "closing the platform keeps MIDI prepared";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ondrel::engine
