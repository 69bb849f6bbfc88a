// A bundle's desktop entry, as exported and as `NAME --install-desktop` writes it for the folder
// the bundle lies in: valid for desktop-file-validate, and started by GLib as the launcher of
// that very folder, whatever quotes, dollar signs, percent signs or spaces the game's name and
// the folder hold. `NAME --uninstall-desktop` takes the entry out again.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "export_desktop.h"
#include "export_texts.h"
#include "run_program.h"
#include "test_support.h"

namespace ondrel::tool {
namespace {

namespace fs = std::filesystem;

RunResult Sh(const std::string& command) {
    return RunProgram("sh", {"-c", command + " 2>&1"});
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The output of desktop-file-validate on `entry`, empty when it has nothing to say.
std::string Validated(const fs::path& entry) {
    const RunResult r = Sh("desktop-file-validate " + ShellQuoted(entry.string()));
    return r.status == 0 ? r.output : "exit " + std::to_string(r.status) + ": " + r.output;
}

TEST(DesktopEntries, InstalledEntriesAreValidAndStartTheirOwnFolder) {
    struct Case {
        std::string name, folder;
    };
    const Case cases[] = {
        {"plain", "games/plain"},
        {"it's 100% $HOME `id` \"q\" back\\slash", "games/100%/ship"},
        {"two  spaces", "my games/$x `y` \"z\" \\a'b %f"},
        {"Spiel \xc3\xbc", "\xc3\xbcn ~#;= [x]"},
    };
    ASSERT_EQ(Sh("command -v gio").status, 0) << "gio (libglib2.0-bin) is needed";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " in " + c.folder);
        const ondrel::test::ScratchFolder scratch;
        const fs::path bundle = scratch.path() / c.folder, data = scratch.path() / "data";
        const fs::path marker = scratch.path() / "started";
        fs::create_directories(bundle / "bin");
        WriteText(bundle / c.name, LauncherScript(c.name, "2.17"));
        WriteText(bundle / (c.name + ".desktop"), DesktopEntry(c.name, "The " + c.name, true));
        WriteText(bundle / (c.name + ".png"), "");
        // A player that only says what it was started with.
        WriteText(bundle / "bin" / "engine",
                  "#!/bin/sh\nprintf '%s\\n' \"$@\" > " + ShellQuoted(marker.string()) + "\n");
        fs::permissions(bundle / c.name, fs::perms::owner_all);
        fs::permissions(bundle / "bin" / "engine", fs::perms::owner_all);
        EXPECT_EQ(Validated(bundle / (c.name + ".desktop")), "");

        const std::string launcher = "XDG_DATA_HOME=" + ShellQuoted(data.string()) + " " +
                                     ShellQuoted((bundle / c.name).string());
        const RunResult installed = Sh(launcher + " --install-desktop");
        ASSERT_EQ(installed.status, 0) << installed.output;
        const fs::path entry = data / "applications" / (c.name + ".desktop");
        ASSERT_TRUE(fs::is_regular_file(entry)) << installed.output;
        EXPECT_EQ(Validated(entry), "") << ReadText(entry);
        EXPECT_FALSE(fs::exists(marker)) << "the option reached the player";

        const RunResult launched = Sh("XDG_DATA_HOME=" + ShellQuoted(data.string()) +
                                      " gio launch " + ShellQuoted(entry.string()));
        EXPECT_EQ(launched.status, 0) << launched.output << ReadText(entry);
        for (int i = 0; i < 100 && !fs::exists(marker); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(ReadText(marker), "--saves\n" + (data / c.name).string() + "\n" +
                                        (bundle / "game.adg").string() + "\n")
            << ReadText(entry);
        fs::remove(marker);

        const RunResult removed = Sh(launcher + " --uninstall-desktop");
        EXPECT_EQ(removed.status, 0) << removed.output;
        EXPECT_FALSE(fs::exists(entry));
        EXPECT_FALSE(fs::exists(marker)) << "the option reached the player";
    }
}

// A folder whose path holds a line break cannot be named by an entry: refused, nothing written.
TEST(DesktopEntries, AFolderWithALineBreakIsRefused) {
    const ondrel::test::ScratchFolder scratch;
    const fs::path bundle = scratch.path() / "two\nlines", data = scratch.path() / "data";
    fs::create_directories(bundle);
    WriteText(bundle / "game", LauncherScript("game", "2.17"));
    WriteText(bundle / "game.desktop", DesktopEntry("game", "Game", false));
    fs::permissions(bundle / "game", fs::perms::owner_all);
    const RunResult r = Sh("XDG_DATA_HOME=" + ShellQuoted(data.string()) + " " +
                           ShellQuoted((bundle / "game").string()) + " --install-desktop");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("line break"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(data / "applications" / "game.desktop"));
}

}  // namespace
}  // namespace ondrel::tool
