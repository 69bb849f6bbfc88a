// MIDI's decoder and sound font are prepared by the first MIDI file the player opens, whatever
// its name, and not by a start that plays no MIDI; a headless run opens MIDI music without them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mixer_files.h"
#include "ogg_vorbis.h"
#include "rendered_music.h"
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
    bool headless;
    bool opens;
    bool prepares;  // MIDI's decoder and sound font
};

TEST(SdlMusic, OnlyAMidiFileInAWindowPreparesMidi) {
    const fs::path dir =
        fs::temp_directory_path() / ("ondrel-sdl-music-" + std::to_string(getpid()));
    fs::create_directories(dir);
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // the windowed platform, without a window
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::vector<MusicFile> files = {
        {"quiet.wav", SilentWave(), false, true, false},
        {"missing.mid", {}, false, false, false},  // not there at all
        {"tune.mid", kMidi, false, true, true},
        {"tune.mus", kMidi, false, true, true},  // a MIDI file by its bytes, not its name
        {"tune.mid", kMidi, true, true, false},
        {"missing.mid", {}, true, false, false},
        {"quiet.wav", SilentWave(), true, true, false},
    };
    for (const MusicFile& file : files) {
        const std::string what = file.name + std::string(file.headless ? ", headless" : "");
        SdlPlatform platform(file.headless);
        EXPECT_FALSE(audio::MidiPrepared()) << "a start prepares MIDI";
        if (!file.bytes.empty()) {
            std::ofstream out(dir / file.name, std::ios::binary);
            out.write(reinterpret_cast<const char*>(file.bytes.data()),
                      static_cast<std::streamsize>(file.bytes.size()));
        }
        EXPECT_EQ(platform.OpenMusic((dir / file.name).string()), file.opens) << what;
        EXPECT_EQ(audio::MidiPrepared(), file.prepares) << what;
    }
    EXPECT_FALSE(audio::MidiPrepared()) << "closing the platform keeps MIDI prepared";
    fs::remove_all(dir);
}

// Headless MIDI music plays without end until it is stopped, so the room's music goes on as it
// would in a window, only silently.
TEST(SdlMusic, HeadlessMidiPlaysUntilStopped) {
    const fs::path file =
        fs::temp_directory_path() / ("ondrel-sdl-silent-" + std::to_string(getpid()) + ".mid");
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(kMidi.data()),
               static_cast<std::streamsize>(kMidi.size()));
    SdlPlatform platform(true);
    ASSERT_TRUE(platform.OpenMusic(file.string()));
    EXPECT_TRUE(platform.MusicStopped()) << "opened, not yet played";
    platform.PlayMusic();
    EXPECT_FALSE(platform.MusicStopped());
    platform.StopMusic();
    EXPECT_TRUE(platform.MusicStopped());
    platform.PlayMusic();
    EXPECT_FALSE(platform.OpenMusic(file.string() + ".gone"));
    EXPECT_TRUE(platform.MusicStopped()) << "opening other music stops the last";
    fs::remove(file);
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A MIDI piece loops when its last note ends, not when the synthesizer's tail has faded; a
// bundle's player finds the piece rendered beside it and loops that in the mixer,
// without MIDI.
TEST(SdlMusic, MidiLoopsWhenItsLastNoteEndsAndItsRenderingTakesItsPlace) {
    if (!fs::exists(audio::kDefaultSoundFont)) GTEST_SKIP() << "no sound font to play MIDI";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path dir =
        fs::temp_directory_path() / ("ondrel-sdl-loop-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // A loud chord of two quarters at 120 a minute: it ends after a second, its tail sounds on.
    const std::vector<uint8_t> chord = {
        'M', 'T',  'h',  'd', 0,    0,   0,    6,    0,  0,  0,    1,    0,  96, 'M',
        'T', 'r',  'k',  0,   0,    0,   22,   0,    0xC0, 48, 0,  0x90, 60, 127, 0,
        64,  127,  0x81, 0x40, 0x80, 60,  0,    0,    64, 0,  0,    0xFF, 0x2F, 0};
    WriteFile(dir / "chord.mid", chord);
    {
        SdlPlatform platform(false);
        ASSERT_TRUE(platform.OpenMusic((dir / "chord.mid").string()));
        platform.PlayMusic();
        SDL_Delay(300);
        EXPECT_FALSE(platform.MusicStopped()) << "the chord still sounds";
        SDL_Delay(1100);
        EXPECT_TRUE(platform.MusicStopped()) << "the chord has ended, only its tail sounds";
        platform.PlayMusic();
        EXPECT_FALSE(platform.MusicStopped()) << "played again from the start";
    }
    const std::vector<int16_t> quarter(44100 / 4 * 2);  // a quarter of a second, stereo
    WriteFile(audio::RenderedMusicName((dir / "chord.mid").string()),
              tool::EncodeOggVorbis(quarter, 2, 44100));
    SdlPlatform platform(false);
    ASSERT_TRUE(platform.OpenMusic((dir / "chord.mid").string()));
    EXPECT_FALSE(audio::MidiPrepared()) << "the rendering plays, not the MIDI file";
    platform.PlayMusic();
    SDL_Delay(700);
    EXPECT_FALSE(platform.MusicStopped()) << "the rendering of 250 ms loops in the mixer";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ondrel::engine
