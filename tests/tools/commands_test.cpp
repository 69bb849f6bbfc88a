/*
 * Tests the ondrel tool's commands in two ways: in-process through RunCommand, reading what a
 * command prints, and as a child process of the built tool, reading only its exit status. Each
 * test works in a scratch folder under the system temp directory, wiped before and after the test.
 * The tests cover putting, getting and listing package entries, building picture sets, the debug
 * check, the editor's helper files, what a full disk leaves behind, and exit codes. In these
 * tests, 0 means success, 1 means a failed file or check, and 2 means a command line the tool
 * cannot use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "commands.h"
#include "file_size_limit.h"
#include "ondrel/atomic_file.h"
#include "ondrel/errors.h"
#include "ondrel/package.h"
#include "ondrel/picture_set.h"
#include "ondrel/png_image.h"
#include "ondrel/record_file.h"
#include "program_paths.h"
#include "project/click_wave.h"
#include "project/load_project.h"
#include "project/save_game.h"

namespace ondrel::tool {
namespace {

namespace fs = std::filesystem;

class Tool : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the folder name keeps test processes that run at once apart.
        // remove_all first clears anything an earlier killed run with the same id left there.
        dir_ = fs::temp_directory_path() / ("ondrel-tool-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Every path the tests hand to a command goes through here, so nothing is written outside the
    // scratch folder.
    std::string P(const std::string& name) const { return (dir_ / name).string(); }
    // In-process, a failing command reaches the test as an exception such as FormatError rather
    // than as an exit code. That is why the tests wrap Run in EXPECT_THROW or try/catch.
    std::string Run(std::vector<std::string> args) {
        std::ostringstream out;
        RunCommand(args, out);
        return out.str();
    }
    // Runs the built tool through the shell with all output discarded, so only the exit status
    // counts. It is used where the status itself is under test, or where a limit must act on a
    // separate process.
    int Exit(const std::string& args) {
        std::string cmd = std::string(ondrel::test::kToolPath) + " " + args + " >/dev/null 2>&1";
        return WEXITSTATUS(std::system(cmd.c_str()));
    }
    fs::path dir_;
};

TEST_F(Tool, PutGetAndListEntries) {
    WriteFileBytes(P("a.bin"), std::vector<uint8_t>{1, 2, 3});
    WriteFileBytes(P("b.bin"), std::vector<uint8_t>{9});
    Run({"put", P("g.adg"), "objects\\key\\waves.dxw", P("a.bin")});
    Run({"put", P("g.adg"), "prefs.dat", P("b.bin")});
    Run({"put", P("g.adg"), "objects\\key\\waves.dxw", P("b.bin")});  // replaces
    // The third put replaced the first entry, so its name is listed once, not twice. get then
    // yields b.bin's single byte 9 instead of 1, 2, 3.
    EXPECT_EQ(Run({"ls", P("g.adg")}), "objects\\key\\waves.dxw\nprefs.dat\n");
    EXPECT_EQ(Run({"get", P("g.adg"), "objects\\key\\waves.dxw"}), "\x09");
    // Asking for a name the package lacks throws rather than printing nothing.
    EXPECT_THROW(Run({"get", P("g.adg"), "nothing"}), FormatError);
}

// A name put refuses is one unpack would refuse, or one that is no name below a folder at all;
// the package stays as it was.
TEST_F(Tool, PutTakesOnlyNamesThePackageCanHold) {
    WriteFileBytes(P("a.bin"), std::vector<uint8_t>{1, 2, 3});
    Run({"put", P("g.adg"), "music\\theme.mid", P("a.bin")});
    Run({"put", P("g.adg"), "objects\\door\\waves.dxw", P("a.bin")});
    // A snapshot of the package bytes: every refused put below must leave the file byte for byte
    // as it was.
    const std::vector<uint8_t> before = ReadFileBytes(P("g.adg"));
    // Each entry is paired with a fragment its message must hold. The clashes build on the two
    // entries put above: theme.mid cannot also be a folder, and objects\door is already the folder
    // of the door's waves. The length case expects 229 bytes, which ties kMaxTargetNameBytes to
    // 228.
    const struct {
        std::string entry, said;
    } cases[] = {
        {"..\\..\\evil", "cannot be a file below the folder"},
        {"\\evil", "cannot be a file below the folder"},
        {"/etc/evil", "a '/'"},
        {"C:\\evil", "without a drive"},
        {"", "an empty entry name"},
        {"music\\two\nlines.mid", "music\\two\\x0Alines.mid: a control character"},
        {"music/theme.mid", "a '/'"},
        {"music\\theme.mid\\inner", "needs music/theme.mid as a folder"},
        {"objects\\door", "is a folder of another entry"},
        {"music\\.hidden.mid", "a name starting with a dot"},
        {"music\\" + std::string(kMaxTargetNameBytes + 1, 'a'), "a name of 229 bytes"},
        {"package.json", "kept for the files unpack writes"},
        {"rooms\\hall.dxg\\inside.png", "inside a folder named like a picture or wave set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        std::string error;
        try {
            Run({"put", P("g.adg"), c.entry, P("a.bin")});
        } catch (const FormatError& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;  // one line
        // The prefix check is skipped for the empty name and for the name with a line break.
        // Neither is echoed verbatim: the line break appears as \x0A so the message stays on one
        // line.
        if (!c.entry.empty() && c.entry.find('\n') == std::string::npos) {
            EXPECT_TRUE(error.starts_with(c.entry + ": ")) << error;
        }
        EXPECT_EQ(ReadFileBytes(P("g.adg")), before);
    }
    // Replacing an entry is no clash with itself.
    Run({"put", P("g.adg"), "music\\theme.mid", P("a.bin")});
}

TEST_F(Tool, PicSetTakesNamesColoursAndPatterns) {
    // A 2×3 image with all six pixels the same opaque colour.
    Image img{2, 3, std::vector<uint32_t>(6, 0xFF102030)};
    WriteFileBytes(P("walk_left.png"), EncodePng(img));
    WriteFileBytes(P("two.png"), EncodePng(img));
    // The item name comes from the file name without .png. The colour is read as hex in either
    // case, so FF00aa gives red 0xFF and blue 0xAA. The pattern "2x1" gives width 2 and height 1.
    // The checks below read the second item for these options.
    Run({"picset", P("s.dxg"), P("walk_left.png"), "--transparent", "FF00aa", P("two.png"),
         "--pattern", "2x1"});
    PictureSet set = DecodePictureSet(ReadFileBytes(P("s.dxg")), "s.dxg");
    ASSERT_EQ(set.items.size(), 2u);
    EXPECT_EQ(set.items[0].name, "walk_left");
    EXPECT_TRUE(set.items[1].transparent);
    EXPECT_EQ(set.items[1].red, 0xFF);
    EXPECT_EQ(set.items[1].blue, 0xAA);
    EXPECT_EQ(set.items[1].patternwidth, 2);
    EXPECT_EQ(set.items[1].patternheight, 1);
    // "none" in place of a colour leaves the item not transparent.
    Run({"picset", P("n.dxg"), P("two.png"), "--transparent", "none"});
    EXPECT_FALSE(DecodePictureSet(ReadFileBytes(P("n.dxg")), "n.dxg").items[0].transparent);
}

TEST_F(Tool, CheckRunsTheDebugCheckOnTheDemo) {
    // The demo as made passes the check: the log ends with the phase lines, Done and "No errors
    // found.", and the process exits 0.
    Run({"make-demo", P("demo.adg")});
    std::string log = Run({"check", P("demo.adg")});
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    EXPECT_TRUE(
        log.ends_with("Checking main character and startroom\nChecking names and "
                      "resources\nDone\nNo errors found.\n"))
        << log;
    EXPECT_EQ(Exit("check " + P("demo.adg")), 0);
    // A picture set with no items, stored as the inventory sprite, is one error and makes the exit
    // status 1. Emptying the arrow cursor's sprite as well brings the count to 2, with the plural
    // "errors".
    WriteFileBytes(P("empty.dxg"), EncodePictureSet({}));
    Run({"put", P("demo.adg"), "inv.dxg", P("empty.dxg")});
    log = Run({"check", P("demo.adg")});
    EXPECT_NE(log.find("Error: Inventory has an empty sprite"), std::string::npos) << log;
    EXPECT_TRUE(log.ends_with("\n1 error found.\n")) << log;
    EXPECT_EQ(Exit("check " + P("demo.adg")), 1);
    Run({"put", P("demo.adg"), "cursors\\arrow\\sprite.dxg", P("empty.dxg")});
    log = Run({"check", P("demo.adg")});
    EXPECT_TRUE(log.ends_with("\n2 errors found.\n")) << log;
}

// A name that matches nothing would leave the player without the thing: the check fails on it.
TEST_F(Tool, CheckFailsOnANameThatMatchesNothing) {
    Run({"make-demo", P("demo.adg")});
    // The demo is loaded as a project and the garden's second placement is renamed to an object
    // that does not exist. SaveGame writes it back so the check below reads the broken game from
    // demo.adg.
    editor::Project game = editor::LoadProject(P("demo.adg"));
    const int garden = editor::FindSlot(game.rooms, "garden");
    ASSERT_GE(garden, 0);
    ASSERT_EQ(game.rooms[garden].objects[1].objname, "tree");
    game.rooms.Edit(garden).objects[1].objname = "nobody";
    editor::SaveGame(game);
    const std::string log = Run({"check", P("demo.adg")});
    EXPECT_NE(log.find("Checking main character and startroom\nChecking names and resources\n"
                       "Error: room \"garden\" object 1: objname names object \"nobody\", which "
                       "does not exist\n"),
              std::string::npos)
        << log;
    // With an error, no Done line is printed: the count follows the error line directly.
    EXPECT_EQ(log.find("Done\nNo errors"), std::string::npos) << log;
    EXPECT_TRUE(log.ends_with("does not exist\n1 error found.\n")) << log;
    EXPECT_EQ(Exit("check " + P("demo.adg")), 1);
}

// The disk fills while a command writes its file: it fails, and no file is left, whole or half.
TEST_F(Tool, AFullDiskLeavesNoFileBehind) {
    // Each opaque pixel gets colour bits from its index times a large constant, so neighbouring
    // pixels differ and the files built from it do not shrink to a few bytes.
    Image noise{16, 16, std::vector<uint32_t>(256)};
    for (std::size_t i = 0; i < noise.pixels.size(); ++i)
        noise.pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u);
    WriteFileBytes(P("in.png"), EncodePng(noise));
    // 300 bytes holding only the RIFF and WAVE tags, with zero sizes and zero data after them.
    std::vector<uint8_t> wave(300, 0);
    std::copy_n("RIFF\0\0\0\0WAVE", 12, wave.begin());
    WriteFileBytes(P("in.wav"), wave);
    const std::string cases[] = {
        "picset " + P("out.dxg") + " " + P("in.png"),
        "waveset " + P("out.dxw") + " " + P("in.wav"),
        "put " + P("new.adg") + " prefs.dat " + P("in.png"),
    };
    for (const std::string& args : cases) {
        {
            // The limit lives only in this inner block, around the Exit call. It has ended before
            // the folder is listed below.
            ondrel::test::FileSizeLimit full(200);
            EXPECT_EQ(Exit(args), 1) << args;
        }
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(dir_))
            files.push_back(entry.path().filename().string());
        std::sort(files.begin(), files.end());
        // Only the two inputs remain after each failed run: no output file and no partly written
        // temporary beside them.
        EXPECT_EQ(files, (std::vector<std::string>{"in.png", "in.wav"})) << args;
    }
}

// The pixel at (x, y) of an uncompressed 24-bit bottom-up BMP, as 0xRRGGBB.
uint32_t BmpPixel(const std::vector<uint8_t>& bmp, int x, int y) {
    // Reads a little-endian 32-bit field at byte offset `at`.
    auto little = [&](std::size_t at) {
        return uint32_t(bmp[at]) | uint32_t(bmp[at + 1]) << 8 | uint32_t(bmp[at + 2]) << 16 |
               uint32_t(bmp[at + 3]) << 24;
    };
    // Width and height are read from the header fields at offsets 18 and 22, and the pixel data
    // offset from offset 10.
    const int width = int(little(18)), height = int(little(22));
    // Rows are padded to a multiple of 4 bytes. For width 21: 63 bytes, plus 3 is 66, masked down
    // to 64.
    const std::size_t row = (std::size_t(width) * 3 + 3) & ~std::size_t{3};
    // Bottom-up storage puts row y at stored row height-1-y. For height 21, y = 20 is the first
    // stored row.
    const std::size_t at = little(10) + row * std::size_t(height - 1 - y) + std::size_t(x) * 3;
    // Pixels are stored blue, green, red, so the bytes are reordered into 0xRRGGBB.
    return uint32_t(bmp[at + 2]) << 16 | uint32_t(bmp[at + 1]) << 8 | bmp[at];
}

TEST_F(Tool, EditorFilesBesideTheEditor) {
    Run({"editor-files", dir_.string()});
    // The click sound written out is the same bytes the editor holds in ClickWave.
    EXPECT_EQ(ReadFileBytes(P("click.wav")), editor::ClickWave());
    // The markers: a background keyed out by the bottom-left pixel, the mark on the point the
    // editor places them by (the hotspot's centre at 10, 10; the border line on row 10).
    struct Marker {
        const char* file;
        int width, height, markx, marky;
    };
    // The point given by markx and marky must not be the key colour, since the mark lies there.
    for (const Marker& m :
         {Marker{"hotspot.bmp", 21, 21, 10, 10}, Marker{"depthborder.bmp", 20, 21, 5, 10}}) {
        const std::vector<uint8_t> bmp = ReadFileBytes(P(m.file));
        ASSERT_GT(bmp.size(), 54u) << m.file;
        EXPECT_EQ(std::string(bmp.begin(), bmp.begin() + 2), "BM") << m.file;
        // The bottom-left pixel (0, height-1) is magenta 0xFF00FF, the colour the background is
        // keyed out by.
        EXPECT_EQ(BmpPixel(bmp, 0, m.height - 1), 0xFF00FFu) << m.file;
        EXPECT_NE(BmpPixel(bmp, m.markx, m.marky), 0xFF00FFu) << m.file;
        // The file size is a 54-byte header plus padded rows. For the hotspot that is 64 × 21 + 54
        // = 1398. For the border, 20 × 3 = 60 needs no padding, giving 60 × 21 + 54 = 1314.
        EXPECT_EQ(bmp.size(), 54 + ((std::size_t(m.width) * 3 + 3) & ~std::size_t{3}) * m.height)
            << m.file;
    }
    PictureSet nosprite = DecodePictureSet(ReadFileBytes(P("nosprite.dxg")), "nosprite.dxg");
    ASSERT_EQ(nosprite.items.size(), 1u);
    EXPECT_GT(DecodePng(nosprite.items[0].png, "nosprite").width, 0);
    // A target folder that does not exist fails with 1, not a usage error.
    EXPECT_EQ(Exit("editor-files " + P("nofolder")), 1);
}

TEST_F(Tool, ErrorsAndExitCodes) {
    WriteFileBytes(P("junk.png"), std::vector<uint8_t>{1, 2, 3});
    WriteFileBytes(P("junk.wav"), std::vector<uint8_t>{'R', 'I', 'F', 'F'});
    WriteFileBytes(P("junk.adg"), std::vector<uint8_t>(100, 7));
    struct Case {
        std::string args;
        int code;
    };
    // Code 2 is for a command line the tool cannot use: none, an unknown command, dump without a
    // file, or a pattern without a height. Code 1 is for files that are missing or hold no valid
    // data.
    const Case cases[] = {
        {"", 2},
        {"bogus", 2},
        {"dump", 2},
        {"picset " + P("o.dxg") + " " + P("junk.png") + " --pattern 3", 2},
        {"dump " + P("missing.adg"), 1},
        {"check " + P("missing.adg"), 1},
        {"dump " + P("junk.adg"), 1},
        {"picset " + P("o.dxg") + " " + P("junk.png"), 1},
        {"waveset " + P("o.dxw") + " " + P("junk.wav"), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(Exit(c.args), c.code) << c.args;
}

}  // namespace
}  // namespace ondrel::tool
