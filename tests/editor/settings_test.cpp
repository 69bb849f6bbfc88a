/*
 * Tests how the editor reads its ini file of test and engine paths, and how it picks the startup
 * package, the engine path and the program files folder. Each test works in the scratch folder of
 * GameFolderTest, writing the file there through PathOf before ReadSettings parses it.
 */
#include "game_fixture.h"

#include <fstream>

#include "project/settings.h"

namespace ondrel::editor {
namespace {

using testing::GameFolderTest;

class SettingsTest : public GameFolderTest {};

TEST_F(SettingsTest, AMissingFileLeavesBothKeysEmpty) {
    Settings settings = ReadSettings(PathOf("ondrel.ini"));
    EXPECT_EQ(settings.testpath, "");
    EXPECT_EQ(settings.enginepath, "");
    // With no keys, the given package is used, and the engine is the engine file inside the given
    // folder.
    EXPECT_EQ(StartupPackage(settings, "/g/a.adg"), "/g/a.adg");
    EXPECT_EQ(EnginePath(settings, "/opt/ondrel"), "/opt/ondrel/engine");
}

TEST_F(SettingsTest, KeysOverrideTheDefaults) {
    // Quoted values, CRLF line ends and a section header are all read, with the quotes stripped.
    std::ofstream(PathOf("ondrel.ini")) << "[paths]\r\ntestpath=\"/games/test.adg\"\r\n"
                                           "enginepath=\"/opt/player/engine\"\r\n";
    Settings settings = ReadSettings(PathOf("ondrel.ini"));
    EXPECT_EQ(StartupPackage(settings, "/g/a.adg"), "/games/test.adg");
    EXPECT_EQ(EnginePath(settings, "/opt/ondrel"), "/opt/player/engine");
}

TEST_F(SettingsTest, AnEmptyValueCountsAsNotSet) {
    std::ofstream(PathOf("ondrel.ini")) << "testpath=\"\"\nenginepath=\"\"\n";
    Settings settings = ReadSettings(PathOf("ondrel.ini"));
    // Empty quoted values fall back just as missing keys do.
    EXPECT_EQ(StartupPackage(settings, ""), "");
    EXPECT_EQ(EnginePath(settings, "/bin"), "/bin/engine");
}

// An install keeps the files in PREFIX/share/ondrel beside PREFIX/bin; a build tree beside the
// programs. A file, not a folder, named share/ondrel does not count.
TEST_F(SettingsTest, ProgramFilesComeFromShareOndrelWhenInstalledElseBesideTheProgram) {
    struct Case {
        const char* made;  // what exists under the scratch folder besides "bin"
        bool folder;
        const char* expected;  // relative to the scratch folder
    };
    for (const Case& c : {Case{"", true, "bin"}, Case{"share/ondrel", true, "share/ondrel"},
                          Case{"share/ondrel", false, "bin"}, Case{"share/other", true, "bin"}}) {
        // The cases share the scratch folder, so each one starts from an emptied folder holding
        // only bin.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "bin");
        const std::filesystem::path made = folder_ / c.made;
        if (c.folder) {
            std::filesystem::create_directories(made);
        } else {
            std::filesystem::create_directories(made.parent_path());
            // Writes a file so that share/ondrel exists but is not a folder.
            std::ofstream(made.string()) << "x";
        }
        EXPECT_EQ(ProgramFilesFolder(PathOf("bin")), PathOf(c.expected)) << c.made;
    }
}

}  // namespace
}  // namespace ondrel::editor
