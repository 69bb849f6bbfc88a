// ondrel-tool export: the bundle plays from wherever it is unpacked, with none of the build and,
// where the test may hide them, none of the system's game libraries; a game with errors is not
// exported unless forced; the library list and the launcher's quoting.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "demo/demo_game.h"
#include "export_libraries.h"
#include "export_texts.h"
#include "ondrel/package.h"
#include "ondrel/png_image.h"
#include "ondrel/record_file.h"
#include "program_paths.h"
#include "run_program.h"
#include "test_support.h"

namespace ondrel::tool {
namespace {

namespace fs = std::filesystem;

struct Shell {
    int status = -1;
    std::string output;
};

// `command` in sh, with standard error joined to the output.
Shell Sh(const std::string& command) {
    const RunResult r = RunProgram("sh", {"-c", command + " 2>&1"});
    return {r.status, r.output};
}

std::string Q(const fs::path& path) {
    return ShellQuoted(path.string());
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Export : public ::testing::Test {
  protected:
    void SetUp() override { demo::MakeDemo(scratch_ / "demo.adg"); }

    Shell ExportGame(const std::string& game, const std::string& extra = "") {
        return Sh(std::string(ondrel::test::kToolPath) + " export " + Q(game) + " " +
                  Q(scratch_ / "out") + extra);
    }

    ondrel::test::ScratchFolder scratch_;
};

TEST_F(Export, TheBundlePlaysFromACopyElsewhereWithTheSystemGameLibrariesHidden) {
    const Shell exported = ExportGame((scratch_ / "demo.adg").string());
    ASSERT_EQ(exported.status, 0) << exported.output;
    const fs::path bundle = scratch_ / "out" / "demo";
    for (const char* file : {"demo", "game.adg", "bin/engine", "lib/libSDL2-2.0.so.0",
                             "lib/libSDL2_mixer-2.0.so.0", "lib/libzip.so.4", "lib/libpng16.so.16",
                             "share/fonts/DejaVuSans.ttf", "demo.desktop", "demo.png", "README.txt"})
        EXPECT_TRUE(fs::is_regular_file(bundle / file)) << file;
    EXPECT_FALSE(fs::exists(bundle / "lib/libc.so.6"));
    EXPECT_FALSE(fs::exists(bundle / "lib/libX11.so.6"));
    const Image icon = DecodePng(ReadFileBytes(bundle / "demo.png"), "demo.png");
    EXPECT_EQ(icon.width, 128);
    EXPECT_EQ(icon.height, 128);
    EXPECT_NE(ReadText(bundle / "demo.desktop").find("Name=Ondrel Demo\n"), std::string::npos);

    // Unpacked elsewhere, started from another folder, with nothing pointing at the build.
    const fs::path elsewhere = scratch_ / "elsewhere", data = scratch_ / "data";
    fs::create_directories(elsewhere);
    const Shell untar =
        Sh("tar -xzf " + Q(scratch_ / "out" / "demo-linux-x86_64.tar.gz") + " -C " + Q(elsewhere));
    ASSERT_EQ(untar.status, 0) << untar.output;
    fs::remove_all(scratch_ / "out");
    const fs::path copy = elsewhere / "demo";
    const std::string play =
        "cd " + Q(scratch_.path()) + " && env -u LD_LIBRARY_PATH XDG_DATA_HOME=" + Q(data) +
        " SDL_AUDIODRIVER=dummy " + Q(copy / "demo") + " --headless --ticks 100 --screenshot ";
    const Shell played = Sh(play + Q(scratch_ / "shot.png"));
    ASSERT_EQ(played.status, 0) << played.output;
    EXPECT_EQ(DecodePng(ReadFileBytes(scratch_ / "shot.png"), "shot.png").width, 640);
    EXPECT_TRUE(fs::is_directory(data / "demo")) << "saves go to $XDG_DATA_HOME/demo";

    // Every library that is not the system's resolves inside lib/, with lib/ first on the
    // library path as the launcher puts it.
    const Shell ldd = Sh("LD_LIBRARY_PATH=" + Q(copy / "lib") + " ldd " + Q(copy / "bin" / "engine"));
    ASSERT_EQ(ldd.status, 0) << ldd.output;
    for (const SharedLibrary& lib : ParseLddOutput(ldd.output, "engine")) {
        if (IsBaseLibrary(lib.soname)) continue;
        EXPECT_EQ(fs::canonical(lib.path).parent_path(), fs::canonical(copy / "lib")) << lib.soname;
    }

    // Again with the system's copies of the game libraries made unreadable, in a mount
    // namespace of the test's own (root only).
    if (::geteuid() != 0 || Sh("command -v unshare").status != 0) {
        std::cout << "not root or no unshare: the run with hidden libraries is left out\n";
        return;
    }
    std::string hide;
    for (const SharedLibrary& lib : LoadedLibraries(ProgramBesideTool("engine-bundle")))
        for (const char* name :
             {"libSDL2-2.0", "libSDL2_mixer", "libfluidsynth", "libzip", "libpng16"})
            if (lib.soname.starts_with(name))
                hide += "mount --bind /dev/null " + Q(fs::canonical(lib.path)) + " && ";
    ASSERT_FALSE(hide.empty());
    const Shell hidden =
        Sh("unshare -m sh -c " + ShellQuoted(hide + play + Q(scratch_ / "hidden.png")));
    ASSERT_EQ(hidden.status, 0) << hidden.output;
    EXPECT_TRUE(fs::is_regular_file(scratch_ / "hidden.png"));
}

TEST_F(Export, AGameWithErrorsIsRefusedUnlessForcedAndOnlyABundleIsReplaced) {
    const fs::path broken = scratch_ / "broken.adg";
    fs::copy_file(scratch_ / "demo.adg", broken);
    Package(broken).SaveBytes(ondrel::test::Bytes("not a picture set"), "inv.dxg");

    const Shell refused = ExportGame(broken.string());
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find("error bad-picture"), std::string::npos) << refused.output;
    EXPECT_NE(refused.output.find("--force"), std::string::npos) << refused.output;
    EXPECT_FALSE(fs::exists(scratch_ / "out" / "broken"));
    EXPECT_FALSE(fs::exists(scratch_ / "out" / "broken-linux-x86_64.tar.gz"));

    const Shell forced = ExportGame(broken.string(), " --force");
    EXPECT_EQ(forced.status, 0) << forced.output;
    EXPECT_TRUE(fs::is_regular_file(scratch_ / "out" / "broken" / "game.adg"));
    // Exported again over the earlier bundle.
    EXPECT_EQ(ExportGame(broken.string(), " --force").status, 0);

    // A folder of that name that is not a bundle is left as it is.
    fs::create_directories(scratch_ / "out" / "demo");
    std::ofstream(scratch_ / "out" / "demo" / "mine.txt") << "mine";
    const Shell kept = ExportGame((scratch_ / "demo.adg").string());
    EXPECT_EQ(kept.status, 1);
    EXPECT_NE(kept.output.find("not a game bundle"), std::string::npos) << kept.output;
    EXPECT_EQ(ReadText(scratch_ / "out" / "demo" / "mine.txt"), "mine");
    for (const fs::directory_entry& e : fs::directory_iterator(scratch_ / "out"))
        EXPECT_FALSE(e.path().filename().string().starts_with(".")) << e.path();
}

TEST(ExportLibraries, LddLinesAndTheSystemsLibraries) {
    const std::string ldd =
        "\tlinux-vdso.so.1 (0x00007ffd)\n"
        "\tlibSDL2-2.0.so.0 => /lib/x86_64-linux-gnu/libSDL2-2.0.so.0 (0x00007f01)\n"
        "\tlibX11.so.6 => /lib/x86_64-linux-gnu/libX11.so.6 (0x00007f02)\n"
        "\t/lib64/ld-linux-x86-64.so.2 (0x00007f03)\n";
    const std::vector<SharedLibrary> libs = ParseLddOutput(ldd, "engine");
    ASSERT_EQ(libs.size(), 2u);
    EXPECT_EQ(libs[0].soname, "libSDL2-2.0.so.0");
    EXPECT_EQ(libs[0].path, "/lib/x86_64-linux-gnu/libSDL2-2.0.so.0");
    EXPECT_EQ(libs[1].soname, "libX11.so.6");
    try {
        ParseLddOutput("\tlibzip.so.4 => not found\n", "engine");
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("libzip.so.4"), std::string::npos) << e.what();
    }

    struct Case {
        const char* soname;
        bool base;
    };
    const Case cases[] = {
        {"libc.so.6", true},
        {"libstdc++.so.6", true},
        {"libX11-xcb.so.1", true},
        {"libxcb.so.1", true},
        {"libGLX.so.0", true},
        {"libXext.so.6", true},
        // What some desktops lack: each of these stopped a bundle that left it to the system.
        {"libwayland-client.so.0", false},
        {"libpulsecommon-16.1.so", false},
        {"libpulse-simple.so.0", false},
        {"libasound.so.2", false},
        {"libjack.so.0", false},
        {"libdecor-0.so.0", false},
        {"libXss.so.1", false},
        {"libgbm.so.1", false},
        {"libdbus-1.so.3", false},
        {"libffi.so.8", false},
        {"libpcre2-8.so.0", false},
        {"libsystemd.so.0", false},
        {"libxkbcommon.so.0", false},
        {"libxcb-shm.so.0", false},
        {"libSDL2-2.0.so.0", false},
        {"libfluidsynth.so.3", false},
        {"libzip.so.4", false},
        {"libpng16.so.16", false},
        {"libcrypto.so.3", false},
        {"libmvec.so.1", true},
        {"libcap-ng.so.0", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsBaseLibrary(c.soname), c.base) << c.soname;
}

TEST(ExportTexts, TheLauncherQuotesTheGamesName) {
    EXPECT_EQ(ShellQuoted("it's"), "'it'\\''s'");
    const std::string script = LauncherScript("a game's $name", "2.36");
    EXPECT_NE(script.find("name='a game'\\''s $name'\n"), std::string::npos) << script;
}

}  // namespace
}  // namespace ondrel::tool
