// ondrel-tool export: the bundle plays from wherever it is unpacked, with none of the build and,
// where the test may hide them, none of the system's game libraries; a game the check refuses is
// not exported unless forced; nothing but an earlier bundle is replaced or removed, and no name
// steers the tools it runs; the library list and the launcher's quoting.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include "demo/demo_game.h"
#include "export_libraries.h"
#include "export_texts.h"
#include "ondrel/package.h"
#include "ondrel/png_image.h"
#include "ondrel/record_file.h"
#include "program_paths.h"
#include "project/load_project.h"
#include "project/save_game.h"
#include "run_program.h"
#include "test_support.h"

namespace ondrel::tool {
namespace {

namespace fs = std::filesystem;

// status stays -1 unless a run fills it in.
struct Shell {
    int status = -1;
    std::string output;
};

// `command` in sh, with standard error joined to the output.
Shell Sh(const std::string& command) {
    // 2>&1 goes inside the -c script, so sh itself joins standard error to the output that is
    // captured.
    const RunResult r = RunProgram("sh", {"-c", command + " 2>&1"});
    return {r.status, r.output};
}

// Single-quotes a path for sh. As the last test shows, an inner quote becomes '\''.
std::string Q(const fs::path& path) {
    return ShellQuoted(path.string());
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets a fresh scratch folder holding the demo game. ExportGame runs `export GAME OUT`
// with OUT = scratch/out and appends `extra` verbatim, so `extra` must begin with a space.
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
    // The bundle lands in OUT under the game file's name without .adg: demo.adg gives out/demo and
    // out/demo-linux-x86_64.tar.gz.
    const Shell exported = ExportGame((scratch_ / "demo.adg").string());
    ASSERT_EQ(exported.status, 0) << exported.output;
    const fs::path bundle = scratch_ / "out" / "demo";
    for (const char* file : {"demo", "game.adg", "bin/engine", "lib/libSDL2-2.0.so.0",
                             "lib/libSDL2_mixer-2.0.so.0", "lib/libzip.so.4", "lib/libpng16.so.16",
                             "share/fonts/DejaVuSans.ttf", "demo.desktop", "demo.png", "README.txt"})
        EXPECT_TRUE(fs::is_regular_file(bundle / file)) << file;
    // libc and libX11 are left to the system, so they must not be copied in.
    EXPECT_FALSE(fs::exists(bundle / "lib/libc.so.6"));
    EXPECT_FALSE(fs::exists(bundle / "lib/libX11.so.6"));
    const Image icon = DecodePng(ReadFileBytes(bundle / "demo.png"), "demo.png");
    EXPECT_EQ(icon.width, 128);
    EXPECT_EQ(icon.height, 128);
    EXPECT_NE(ReadText(bundle / "demo.desktop").find("Name=Ondrel Demo\n"), std::string::npos);

    // Unpacked elsewhere, started from another folder, with nothing pointing at the build.
    const fs::path elsewhere = scratch_ / "elsewhere", data = scratch_ / "data";
    fs::create_directories(elsewhere);
    // The archive is unpacked into another folder and the export output is removed. The game can
    // then only run from what the archive carried.
    const Shell untar =
        Sh("tar -xzf " + Q(scratch_ / "out" / "demo-linux-x86_64.tar.gz") + " -C " + Q(elsewhere));
    ASSERT_EQ(untar.status, 0) << untar.output;
    fs::remove_all(scratch_ / "out");
    const fs::path copy = elsewhere / "demo";
    // LD_LIBRARY_PATH is unset so only the bundle's own launcher sets a library path. The dummy
    // audio driver and headless mode let it run with no devices. After 100 ticks the screenshot is
    // written to the file named at the end.
    const std::string play =
        "cd " + Q(scratch_.path()) + " && env -u LD_LIBRARY_PATH XDG_DATA_HOME=" + Q(data) +
        " SDL_AUDIODRIVER=dummy " + Q(copy / "demo") + " --headless --ticks 100 --screenshot ";
    const Shell played = Sh(play + Q(scratch_ / "shot.png"));
    ASSERT_EQ(played.status, 0) << played.output;
    // A width of 640 shows the game really drew a frame.
    EXPECT_EQ(DecodePng(ReadFileBytes(scratch_ / "shot.png"), "shot.png").width, 640);
    EXPECT_TRUE(fs::is_directory(data / "demo")) << "saves go to $XDG_DATA_HOME/demo";

    // Every library that is not the system's resolves inside lib/, with lib/ first on the
    // library path as the launcher puts it.
    const Shell ldd = Sh("LD_LIBRARY_PATH=" + Q(copy / "lib") + " ldd " + Q(copy / "bin" / "engine"));
    ASSERT_EQ(ldd.status, 0) << ldd.output;
    // ParseLddOutput drops entries with no path, as the last test shows. Each remaining non-base
    // library must resolve into copy/lib. Paths are made canonical so a link into lib/ compares
    // equal.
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
    // Each system library of the kinds listed has /dev/null bind-mounted over its canonical file,
    // so that file reads as empty. The mounts happen inside `unshare -m`, a mount namespace of the
    // test's own, so the host's files are untouched.
    for (const SharedLibrary& lib : LoadedLibraries(ProgramBesideTool("engine-bundle")))
        for (const char* name :
             {"libSDL2-2.0", "libSDL2_mixer", "libfluidsynth", "libzip", "libpng16"})
            if (lib.soname.starts_with(name))
                hide += "mount --bind /dev/null " + Q(fs::canonical(lib.path)) + " && ";
    // If no library matched, nothing would be hidden and the second run would prove nothing.
    ASSERT_FALSE(hide.empty());
    const Shell hidden =
        Sh("unshare -m sh -c " + ShellQuoted(hide + play + Q(scratch_ / "hidden.png")));
    ASSERT_EQ(hidden.status, 0) << hidden.output;
    EXPECT_TRUE(fs::is_regular_file(scratch_ / "hidden.png"));
}

TEST_F(Export, AGameWithErrorsIsRefusedUnlessForcedAndABundleIsReplaced) {
    const fs::path broken = scratch_ / "broken.adg";
    fs::copy_file(scratch_ / "demo.adg", broken);
    // inv.dxg is overwritten with bytes that are not a picture set, so the check finds an error in
    // that entry.
    Package(broken).SaveBytes(ondrel::test::Bytes("not a picture set"), "inv.dxg");

    const Shell refused = ExportGame(broken.string());
    EXPECT_EQ(refused.status, 1);
    // The refusal names the broken entry and points to --force. Neither the folder nor the archive
    // is created.
    EXPECT_NE(refused.output.find("Error: entry \"inv.dxg\": "), std::string::npos)
        << refused.output;
    EXPECT_NE(refused.output.find("--force"), std::string::npos) << refused.output;
    EXPECT_FALSE(fs::exists(scratch_ / "out" / "broken"));
    EXPECT_FALSE(fs::exists(scratch_ / "out" / "broken-linux-x86_64.tar.gz"));

    const Shell forced = ExportGame(broken.string(), " --force");
    EXPECT_EQ(forced.status, 0) << forced.output;
    EXPECT_TRUE(fs::is_regular_file(scratch_ / "out" / "broken" / "game.adg"));
    // Exported again over the earlier bundle, leaving nothing of its own beside it.
    const Shell again = ExportGame(broken.string(), " --force");
    EXPECT_EQ(again.status, 0) << again.output;
    EXPECT_TRUE(fs::is_regular_file(scratch_ / "out" / "broken" / "bin" / "engine"));
    // No dot-named staging folder from either export may be left in OUT.
    for (const fs::directory_entry& e : fs::directory_iterator(scratch_ / "out"))
        EXPECT_FALSE(e.path().filename().string().starts_with(".")) << e.path();
}

// The player stops at once on each of these games, so export refuses them as `check` does, with
// the check's line; lint alone passed the first ones.
TEST_F(Export, GamesTheCheckRefusesAreNotExported) {
    // breakit spoils a loaded copy of the demo. The same `line` must then appear in the output of
    // both check and export.
    struct Case {
        const char* name;
        std::function<void(editor::Project&)> breakit;
        const char* line;
    };
    const Case cases[] = {
        {"no main character", [](editor::Project& p) { p.prefs.mainchar.clear(); },
         "Error: Main character not set"},
        {"main character in no room",
         [](editor::Project& p) {
             // Every placement of hero, in every stored room, is reset to an empty record, so the
             // main character stands in no room at all.
             for (std::size_t r = 0; r < p.rooms.stored(); ++r)
                 for (troomobjrec& placed : p.rooms.Edit(r).objects)
                     if (placed.objname == "hero") placed = troomobjrec{};
         },
         "Error: Start room not found"},
        {"no default cursor", [](editor::Project& p) { p.prefs.defcursor.clear(); },
         "Error: Default cursor not set"},
        {"character without a walk picture",
         [](editor::Project& p) {
             p.objects.Edit(editor::FindSlot(p.objects, "oldman")).walkleft.clear();
         },
         "Error: Object oldman: walk left sprite not found"},
        {"placement naming nothing",
         [](editor::Project& p) {
             p.rooms.Edit(editor::FindSlot(p.rooms, "garden")).objects[1].objname = "nobody";
         },
         "Error: room \"garden\" object 1: objname names object \"nobody\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path game = scratch_ / "game.adg";
        // overwrite_existing gives each case a fresh copy, since the previous case saved its
        // broken game into the same file.
        fs::copy_file(scratch_ / "demo.adg", game, fs::copy_options::overwrite_existing);
        editor::Project project = editor::LoadProject(game.string());
        c.breakit(project);
        // SaveGame writes the broken project back, and check and export both read it from
        // game.adg.
        editor::SaveGame(project);

        const Shell checked = Sh(std::string(ondrel::test::kToolPath) + " check " + Q(game));
        EXPECT_EQ(checked.status, 1);
        EXPECT_NE(checked.output.find(c.line), std::string::npos) << checked.output;
        const Shell refused = ExportGame(game.string());
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.output.find(c.line), std::string::npos) << refused.output;
        EXPECT_FALSE(fs::exists(scratch_ / "out" / "game"));
        EXPECT_FALSE(fs::exists(scratch_ / "out" / "game-linux-x86_64.tar.gz"));
    }
}

// What stands at OUT/NAME and is not a bundle is refused before anything is built, and kept.
TEST_F(Export, AnOutputThatIsNotABundleIsRefusedFirst) {
    // Each case puts something at out/demo before the export runs: a folder with a user's file, an
    // empty folder, a plain file, or a dangling link.
    const std::pair<const char*, std::function<void(const fs::path&)>> cases[] = {
        {"a folder of the user's",
         [](const fs::path& at) {
             fs::create_directories(at);
             std::ofstream(at / "mine.txt") << "mine";
         }},
        {"an empty folder", [](const fs::path& at) { fs::create_directories(at); }},
        {"a file", [](const fs::path& at) { std::ofstream(at) << "mine"; }},
        {"a link to nowhere", [](const fs::path& at) { fs::create_symlink("nowhere", at); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(scratch_ / "out");
        fs::create_directories(scratch_ / "out");
        make(scratch_ / "out" / "demo");
        // symlink_status does not follow the link, so the dangling link is recorded as a link
        // rather than as not found.
        const auto before = fs::symlink_status(scratch_ / "out" / "demo").type();

        const Shell refused = ExportGame((scratch_ / "demo.adg").string());
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.output.find("/demo: exists and is not a game bundle"), std::string::npos)
            << refused.output;
        // No "bundled" text shows the refusal came before anything was built.
        EXPECT_EQ(refused.output.find("bundled"), std::string::npos) << refused.output;
        EXPECT_EQ(fs::symlink_status(scratch_ / "out" / "demo").type(), before);
        // Only the first case has mine.txt. Its content must be untouched.
        if (fs::exists(scratch_ / "out" / "demo" / "mine.txt")) {
            EXPECT_EQ(ReadText(scratch_ / "out" / "demo" / "mine.txt"), "mine");
        }
        std::vector<fs::path> left;
        for (const fs::directory_entry& e : fs::directory_iterator(scratch_ / "out"))
            left.push_back(e.path().filename());
        // out/demo is all that stands in OUT: no archive and no staging folder were left.
        EXPECT_EQ(left, std::vector<fs::path>{"demo"});
    }
}

// A process id that no running process has any more.
pid_t GonePid() {
    // The child exits at once and is reaped with waitpid, so its id belongs to no running process
    // when it is returned.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Folders named like an export's staging folder: removed only when a killed export of this very
// bundle left them, that is with their marker and nobody holding its lock.
TEST_F(Export, OnlyAbandonedStagingFoldersOfTheBundleAreRemoved) {
    const std::string gone = std::to_string(GonePid()), alive = std::to_string(::getpid());
    struct Case {
        std::string name;
        bool marker, locked, removed;
    };
    // Only the first folder has the bundle's name, a dead process id, a marker and no lock, so
    // only it is removed. Each other case differs from it in one thing: no marker, a held lock, a
    // live process id (the test's own), another bundle name, a different last part, or an extra
    // suffix.
    const Case cases[] = {
        {".demo.ondrel-tmp." + gone + ".a1b2c3", true, false, true},
        {".demo.ondrel-tmp." + gone + ".d4e5f6", false, false, false},
        {".demo.ondrel-tmp." + gone + ".g7h8i9", true, true, false},
        {".demo.ondrel-tmp." + alive + ".j1k2l3", true, false, false},
        {".mine.ondrel-tmp." + gone + ".m4n5o6", true, false, false},
        {".demo.ondrel-tmp." + gone + ".photos", false, false, false},
        {".demo.ondrel-tmp." + gone + ".a1b2c3.old", true, false, false},
    };
    const fs::path out = scratch_ / "out";
    std::vector<int> locks;
    for (const Case& c : cases) {
        fs::create_directories(out / c.name);
        std::ofstream(out / c.name / "keep.txt") << "mine";
        if (!c.marker) continue;
        std::ofstream(out / c.name / ".ondrel-export");
        if (!c.locked) continue;
        // The lock is taken by the test process and held on the open descriptor until the close
        // after the export, so the export finds the marker locked. O_CLOEXEC keeps the descriptor
        // out of the programs the test starts.
        const int fd = ::open((out / c.name / ".ondrel-export").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        locks.push_back(fd);
    }

    const Shell exported = ExportGame((scratch_ / "demo.adg").string());
    ASSERT_EQ(exported.status, 0) << exported.output;
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(out / c.name / "keep.txt"), !c.removed) << c.name;
    for (int fd : locks) ::close(fd);
}

// A name that begins like an option is a name: tar packs the bundle, and only the bundle.
TEST_F(Export, ANameThatLooksLikeAnOptionIsOnlyAName) {
    fs::create_directories(scratch_ / "out");
    // If the name -Tlist reached tar as an option, tar would read its file list from this file and
    // pack /etc/passwd. --remove-files would delete what it packed, and --version would pack
    // nothing.
    std::ofstream(scratch_ / "out" / "list") << "/etc/passwd\n";
    for (const std::string name : {"--version", "-Tlist", "--remove-files"}) {
        SCOPED_TRACE(name);
        const fs::path game = scratch_ / (name + ".adg");
        fs::copy_file(scratch_ / "demo.adg", game);
        const Shell exported = ExportGame(game.string());
        ASSERT_EQ(exported.status, 0) << exported.output;
        EXPECT_TRUE(fs::is_regular_file(scratch_ / "out" / name / "game.adg"));

        const Shell listed =
            Sh("tar -tzf " + Q(scratch_ / "out" / (name + "-linux-x86_64.tar.gz")));
        ASSERT_EQ(listed.status, 0) << listed.output;
        std::istringstream lines(listed.output);
        std::size_t count = 0;
        // Every archive member must lie under NAME/. More than five of them shows the bundle
        // itself was packed.
        for (std::string line; std::getline(lines, line); ++count)
            EXPECT_TRUE(line.starts_with(name + "/")) << line;
        EXPECT_GT(count, 5u) << listed.output;
    }
}

// Names a desktop entry cannot carry are refused before anything is written.
TEST_F(Export, ANameWithALineBreakIsRefused) {
    // A tab and a byte that is not UTF-8 are refused like a line break, with exit status 2 and the
    // same message, and no bundle folder is made.
    for (const std::string name : {"two\nlines", "tab\there", "latin\xe9"}) {
        const fs::path game = scratch_ / (name + ".adg");
        fs::copy_file(scratch_ / "demo.adg", game);
        const Shell refused = ExportGame(game.string());
        EXPECT_EQ(refused.status, 2) << refused.output;
        EXPECT_NE(refused.output.find("cannot hold a line break"), std::string::npos)
            << refused.output;
        EXPECT_FALSE(fs::exists(scratch_ / "out" / name));
    }
}

TEST(ExportLibraries, LddLinesAndTheSystemsLibraries) {
    const std::string ldd =
        "\tlinux-vdso.so.1 (0x00007ffd)\n"
        "\tlibSDL2-2.0.so.0 => /lib/x86_64-linux-gnu/libSDL2-2.0.so.0 (0x00007f01)\n"
        "\tlibX11.so.6 => /lib/x86_64-linux-gnu/libX11.so.6 (0x00007f02)\n"
        "\t/lib64/ld-linux-x86-64.so.2 (0x00007f03)\n";
    // The vdso and the loader lines have no "=>" path and are dropped. The two libraries that have
    // one are kept in order, with their resolved paths.
    const std::vector<SharedLibrary> libs = ParseLddOutput(ldd, "engine");
    ASSERT_EQ(libs.size(), 2u);
    EXPECT_EQ(libs[0].soname, "libSDL2-2.0.so.0");
    EXPECT_EQ(libs[0].path, "/lib/x86_64-linux-gnu/libSDL2-2.0.so.0");
    EXPECT_EQ(libs[1].soname, "libX11.so.6");
    try {
        // A library ldd cannot find is an error that names it, not a line to skip.
        ParseLddOutput("\tlibzip.so.4 => not found\n", "engine");
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("libzip.so.4"), std::string::npos) << e.what();
    }

    struct Case {
        const char* soname;
        bool base;
    };
    // true marks a library left to the system, false one that must travel in lib/. IsBaseLibrary
    // must give each soname the value shown.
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
    // A single quote inside the name ends the quoted run, is written as \', and a new quoted run
    // starts.
    EXPECT_EQ(ShellQuoted("it's"), "'it'\\''s'");
    const std::string script = LauncherScript("a game's $name", "2.36");
    // The launcher assigns the name in single quotes, so $name inside it stays literal text.
    EXPECT_NE(script.find("name='a game'\\''s $name'\n"), std::string::npos) << script;
}

}  // namespace
}  // namespace ondrel::tool
