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
    EXPECT_EQ(StartupPackage(settings, "/g/a.adg"), "/g/a.adg");
    EXPECT_EQ(EnginePath(settings, "/opt/ondrel"), "/opt/ondrel/engine");
}

TEST_F(SettingsTest, KeysOverrideTheDefaults) {
    std::ofstream(PathOf("ondrel.ini")) << "[paths]\r\ntestpath=\"/games/test.adg\"\r\n"
                                           "enginepath=\"/opt/player/engine\"\r\n";
    Settings settings = ReadSettings(PathOf("ondrel.ini"));
    EXPECT_EQ(StartupPackage(settings, "/g/a.adg"), "/games/test.adg");
    EXPECT_EQ(EnginePath(settings, "/opt/ondrel"), "/opt/player/engine");
}

TEST_F(SettingsTest, AnEmptyValueCountsAsNotSet) {
    std::ofstream(PathOf("ondrel.ini")) << "testpath=\"\"\nenginepath=\"\"\n";
    Settings settings = ReadSettings(PathOf("ondrel.ini"));
    EXPECT_EQ(StartupPackage(settings, ""), "");
    EXPECT_EQ(EnginePath(settings, "/bin"), "/bin/engine");
}

}  // namespace
}  // namespace ondrel::editor
