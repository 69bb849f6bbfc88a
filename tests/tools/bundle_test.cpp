// The exported bundle on a player's machine: the demo unpacked from its tarball plays without the
// system's sound servers, synthesizer, Wayland decorations and fonts; it carries the licence of
// everything it ships; its MIDI music comes rendered as long as the pieces; its player is
// stripped; its launcher names the C library it needs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "bundle_licenses.h"
#include "demo/demo_game.h"
#include "export_texts.h"
#include "glibc_baseline.h"
#include "music_render.h"
#include "ondrel/errors.h"
#include "ondrel/midi_length.h"
#include "ondrel/package.h"
#include "ondrel/png_image.h"
#include "ondrel/record_file.h"
#include "program_paths.h"
#include "rendered_music.h"
#include "run_program.h"
#include "test_support.h"

namespace ondrel::tool {
namespace {

namespace fs = std::filesystem;

// The command runs through `sh -c` with stderr merged into stdout, so the result's output holds
// both.
RunResult Sh(const std::string& command) {
    return RunProgram("sh", {"-c", command + " 2>&1"});
}

// Shell-quotes a path for the command strings built below.
std::string Q(const fs::path& path) {
    return ShellQuoted(path.string());
}

// Reads the whole file as bytes. A file that cannot be opened gives an empty string rather than an
// exception.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The demo exported once, and unpacked from its tarball elsewhere with the export removed.
class Bundle : public ::testing::Test {
  protected:
    // Exports the demo with the tool and unpacks the Linux tarball into "unpacked". It then
    // deletes the export, so the tests see only what the tarball carries.
    static void SetUpTestSuite() {
        scratch_ = std::make_unique<test::ScratchFolder>();
        demo::MakeDemo(*scratch_ / "demo.adg");
        const RunResult exported = Sh(std::string(test::kToolPath) + " export " +
                                      Q(*scratch_ / "demo.adg") + " " + Q(*scratch_ / "out"));
        // Kept for the music test, which looks for the export's report line in it.
        output_ = exported.output;
        ASSERT_EQ(exported.status, 0) << exported.output;
        fs::create_directories(*scratch_ / "unpacked");
        const RunResult untar = Sh("tar -xzf " + Q(*scratch_ / "out/demo-linux-x86_64.tar.gz") +
                                   " -C " + Q(*scratch_ / "unpacked"));
        ASSERT_EQ(untar.status, 0) << untar.output;
        fs::remove_all(*scratch_ / "out");
        bundle_ = *scratch_ / "unpacked/demo";
    }
    static void TearDownTestSuite() { scratch_.reset(); }

    static std::unique_ptr<test::ScratchFolder> scratch_;
    static std::string output_;
    static fs::path bundle_;
};

std::unique_ptr<test::ScratchFolder> Bundle::scratch_;
std::string Bundle::output_;
fs::path Bundle::bundle_;

TEST_F(Bundle, EveryShippedFileHasItsLicence) {
    std::map<std::string, std::string> owner;  // file in the bundle -> package
    std::istringstream index(ReadText(bundle_ / "licenses/index.txt"));
    // The index is read as whitespace-separated pairs of bundle file and package.
    for (std::string file, package; index >> file >> package;) owner[file] = package;
    int shipped = 0;
    for (const char* folder : {"lib", "share/fonts"}) {
        for (const fs::directory_entry& e : fs::directory_iterator(bundle_ / folder)) {
            ++shipped;
            const std::string file = std::string(folder) + "/" + e.path().filename().string();
            ASSERT_TRUE(owner.contains(file)) << file << " is not in licenses/index.txt";
            const std::string licence = ReadText(bundle_ / "licenses" / (owner[file] + ".txt"));
            EXPECT_GT(licence.size(), 100u) << file;
            if (owner[file] != "ondrel") {
                EXPECT_EQ(licence, ReadText("/usr/share/doc/" + owner[file] + "/copyright")) << file;
            }
        }
    }
    EXPECT_GT(shipped, 10);
    EXPECT_EQ(owner["share/fonts/DejaVuSans.ttf"], "fonts-dejavu-core");
    EXPECT_EQ(owner["lib/libfluidsynth.so.3"], "ondrel") << "the stand-in, not FluidSynth";
    // These libraries must not be in the bundle at all.
    for (const char* gone : {"libjack.so.0", "libreadline.so.8", "libinstpatch-1.0.so.2"})
        EXPECT_FALSE(fs::exists(bundle_ / "lib" / gone)) << gone;
    EXPECT_FALSE(fs::exists(bundle_ / "share/soundfont.sf2"));
    EXPECT_NE(ReadText(bundle_ / "README.txt").find("licenses/"), std::string::npos);
}

TEST(BundleLicences, ThePackagesOwnLicenceIsToldFromTheLesserGplAndFromItsToolsGpl) {
    struct Case {
        const char* copyright;
        std::vector<std::string> gpl;
    };
    const Case cases[] = {
        {"Files: *\nCopyright: someone\nLicense: LGPL-2.1+\n", {}},
        {"Files: *\nLicense: LGPL-2.1+\n\nFiles: tools/*\nLicense: GPL-2+\n", {}},
        {"Files: *\nLicense: GPL-3+ with Bison exception\n", {"GPL-3+"}},
        {"Files: *\nLicense: BSD-3-clause or GPL-2\n", {}},  // the shipper's choice
        {"Files:\n src/*\nLicense: MIT\n\nFiles: *\nLicense: GPL-2\n", {"GPL-2"}},
        {"Files: *\nLicense: Expat\n Mentions the GNU General Public License in its text.\n", {}},
        {"This library is free software under the GNU Lesser General Public License.\n", {}},
        {"This program is free software under the GNU General Public License.\n",
         {"GNU General Public License"}},
        {"The library is under the GNU Lesser General Public License, its tools under the GNU "
         "General Public License.\n",
         {}},
    };
    for (const Case& c : cases) EXPECT_EQ(GplLicences(c.copyright), c.gpl) << c.copyright;
}

// The frame count an Ogg stream ends at: the granule position of its last page.
int64_t OggFrames(const std::vector<uint8_t>& ogg) {
    // Finds the last "OggS" in the stream and needs at least 14 bytes from there, else returns -1.
    // It reads bytes 6 to 13 as a little-endian 64-bit value by looping from byte 13 down. For
    // example, byte 6 = 00 and byte 7 = 10 with the rest zero give 0x1000 = 4096.
    const std::string text(ogg.begin(), ogg.end());
    const std::size_t last = text.rfind("OggS");
    if (last == std::string::npos || ogg.size() - last < 14) return -1;
    int64_t granule = 0;
    for (int i = 7; i >= 0; --i) granule = granule << 8 | ogg[last + 6 + i];
    return granule;
}

TEST_F(Bundle, TheMidiMusicComesRenderedAsLongAsThePieces) {
    const Package game(bundle_ / "game.adg");
    int pieces = 0;
    for (const std::string& entry : game.EntryNames()) {
        if (!entry.ends_with(".mid")) continue;
        ++pieces;
        // Each .mid entry must have a rendered Ogg entry under the name RenderedMusicName gives
        // for it.
        const std::vector<uint8_t> ogg = game.ReadEntry(audio::RenderedMusicName(entry));
        // Expected frames are loop microseconds times `kRenderedRate` divided by one million. A
        // loop of 2,500,000 microseconds gives 2.5 × `kRenderedRate` frames.
        const int64_t expected =
            *MidiLoopMicroseconds(game.ReadEntry(entry)) * kRenderedRate / 1000000;
        EXPECT_EQ(OggFrames(ogg), expected) << entry << ": the loop's length";
        // Fewer bytes than frames is a size raw samples could not reach.
        EXPECT_LT(ogg.size(), static_cast<std::size_t>(expected)) << "compressed";
    }
    // The demo holds three MIDI pieces, and the export must report rendering the same count.
    EXPECT_EQ(pieces, 3);
    EXPECT_NE(output_.find("3 pieces of MIDI music rendered"), std::string::npos) << output_;
}

TEST_F(Bundle, ThePlayerIsStrippedAndNamesNoBuildFolder) {
    // readelf -S lists section headers; a stripped player has no symbol table or debug sections.
    const RunResult sections = RunProgram("readelf", {"-S", (bundle_ / "bin/engine").string()});
    ASSERT_EQ(sections.status, 0);
    for (const char* section : {".symtab", ".debug_info", ".debug_line"})
        EXPECT_EQ(sections.output.find(section), std::string::npos) << section;
    const std::string player = ReadText(bundle_ / "bin/engine");
    // AddressSanitizer keeps each object's source path in the program for its reports; such a
    // build is for tests and never shipped.
    if (player.find("__asan_init") != std::string::npos) return;
    // Canonical forms of the checkout and of the tool's build folder must not appear anywhere in
    // the player's bytes.
    for (const fs::path& folder : {fs::path(test::kSourceDir), fs::path(test::kToolPath).parent_path()})
        EXPECT_EQ(player.find(fs::canonical(folder).string()), std::string::npos) << folder;
}

TEST_F(Bundle, TheLauncherSaysWhichCLibraryItNeeds) {
    // The glibc baseline is taken over the player and every shipped library, and the README must
    // promise that version or newer.
    std::vector<fs::path> programs = {bundle_ / "bin/engine"};
    for (const fs::directory_entry& e : fs::directory_iterator(bundle_ / "lib"))
        programs.push_back(e.path());
    const std::string glibc = GlibcBaseline(programs);
    ASSERT_FALSE(glibc.empty());
    EXPECT_NE(ReadText(bundle_ / "README.txt").find("glibc " + glibc + " or newer"),
              std::string::npos);
    // A system whose C library is older, as getconf reports it.
    const fs::path bin = *scratch_ / "oldlibc";
    fs::create_directories(bin);
    // A fake getconf, put first on PATH, reports glibc 2.17. The launcher must then refuse with
    // status 1 and a message naming both versions.
    std::ofstream(bin / "getconf") << "#!/bin/sh\necho glibc 2.17\n";
    fs::permissions(bin / "getconf", fs::perms::owner_all);
    const RunResult old = Sh("PATH=" + Q(bin) + ":$PATH " + Q(bundle_ / "demo") + " --version");
    EXPECT_EQ(old.status, 1);
    EXPECT_NE(old.output.find("This game needs a Linux with glibc " + glibc +
                              " or newer (this one has 2.17)"),
              std::string::npos)
        << old.output;
    // Without the fake, the real system's C library passes, and the launcher exits 0.
    EXPECT_EQ(Sh(Q(bundle_ / "demo") + " --version").status, 0) << "this system's is new enough";

    // OlderVersion compares part by part as numbers: "2.9" is older than "2.36", though string
    // order says otherwise. An equal version is not older.
    EXPECT_TRUE(OlderVersion("2.9", "2.36"));
    EXPECT_FALSE(OlderVersion("2.36", "2.36"));
    // A file that starts like ELF but is cut short must throw FormatError.
    EXPECT_THROW(NeededGlibcVersions(test::Bytes("\x7f" "ELF but cut short"), "cut.so"),
                 FormatError);
}

// In a mount namespace of the test's own, the system's copies of what some desktops lack are
// made unreadable and its fonts taken away; the unpacked bundle plays all the same, headless and
// in an X window.
TEST_F(Bundle, PlaysWithoutWhatADesktopMayLack) {
    // Bind mounts and mount namespaces need root, unshare and xvfb-run; without them the test is
    // skipped rather than failed.
    if (::geteuid() != 0) GTEST_SKIP() << "hiding the system's libraries needs root";
    if (Sh("command -v unshare && command -v xvfb-run").status != 0)
        GTEST_SKIP() << "no unshare or xvfb-run";
    std::string hide = "set -e; ";
    for (const char* lib : {"libfluidsynth.so", "libjack.so", "libpulse.so", "libpulse-simple.so",
                            "libreadline.so", "libdecor-0.so", "libsndfile.so"}) {
        // Every regular file, not symlink, matching a library's name in the multiarch folder gets
        // /dev/null mounted over it. The links then resolve to a file that reads empty.
        const RunResult found = Sh("ls /usr/lib/x86_64-linux-gnu/" + std::string(lib) + ".*");
        std::istringstream files(found.output);
        for (std::string file; std::getline(files, file);)
            if (fs::is_regular_file(file) && !fs::is_symlink(file))
                hide += "mount --bind /dev/null " + Q(file) + "; ";
    }
    // The font folders are covered with empty tmpfs mounts, so the game finds only the fonts it
    // ships.
    for (const char* folder : {"/usr/share/fonts", "/var/cache/fontconfig"})
        if (fs::is_directory(folder)) hide += "mount -t tmpfs empty " + std::string(folder) + "; ";
    // `LD_LIBRARY_PATH` and `SDL_VIDEODRIVER` are removed, so nothing from the test's environment
    // steers libraries or video. Audio goes to SDL's dummy driver, and `XDG_DATA_HOME` points into
    // the scratch folder.
    const std::string play = "cd " + Q(scratch_->path()) + " && env -u LD_LIBRARY_PATH -u SDL_VIDEODRIVER XDG_DATA_HOME=" +
                             Q(*scratch_ / "data") + " SDL_AUDIODRIVER=dummy ";

    // `unshare -m` gives the mounts a private namespace that ends with its shell. The headless run
    // must exit 0 and write a screenshot 640 pixels wide.
    const RunResult headless =
        Sh("unshare -m sh -c " + ShellQuoted(hide + play + Q(bundle_ / "demo") +
                                             " --headless --ticks 60 --screenshot " +
                                             Q(*scratch_ / "hidden.png")));
    ASSERT_EQ(headless.status, 0) << hide << "\n" << headless.output;
    EXPECT_EQ(DecodePng(ReadFileBytes((*scratch_ / "hidden.png").string()), "hidden.png").width,
              640);

    // In an X window: it runs until ended (timeout's 124), and its recording shows it played.
    const fs::path walk = *scratch_ / "window.walk";
    // timeout sends TERM after 4 seconds. The echo prints timeout's status, and 124 shows the game
    // was still running until stopped. The recording file must also exist.
    const RunResult window =
        Sh("xvfb-run -a unshare -m sh -c " +
           ShellQuoted(hide + play + "timeout -s TERM 4 " + Q(bundle_ / "demo") + " --record " +
                       Q(walk) + " || echo ended $?"));
    EXPECT_NE(window.output.find("ended 124"), std::string::npos) << window.output;
    EXPECT_TRUE(fs::is_regular_file(walk)) << window.output;
}

}  // namespace
}  // namespace ondrel::tool
