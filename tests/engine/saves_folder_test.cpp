// Where saved games go.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "runs/start/saves_folder.h"
#include "state/fatal.h"
#include "test_support.h"

namespace ondrel::engine {
namespace {

namespace fs = std::filesystem;

TEST(SavesFolder, AFolderPerGameBesideTheExecutableWhenWritableElseInTheUsersDataFolder) {
    ondrel::test::ScratchFolder scratch;
    fs::create_directories(scratch / "bin");
    const fs::path first = "/games/castle.adg", second = "/other/moor.adg";
    EXPECT_EQ(PrepareSavesFolder("", scratch / "bin", first), scratch / "bin" / "saves" / "castle");
    EXPECT_EQ(PrepareSavesFolder("", scratch / "bin", second), scratch / "bin" / "saves" / "moor");
    EXPECT_TRUE(fs::is_directory(scratch / "bin" / "saves" / "castle"));
    EXPECT_TRUE(fs::is_directory(scratch / "bin" / "saves" / "moor"));

    // An executable folder that cannot take a "saves" folder: the user's data folder.
    const char* old = getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", (scratch / "data").c_str(), 1);
    EXPECT_EQ(PrepareSavesFolder("", scratch / "gone", first),
              scratch / "data" / "ondrel" / "saves" / "castle");
    EXPECT_TRUE(fs::is_directory(scratch / "data" / "ondrel" / "saves" / "castle"));
    // An installed player never writes beside itself, writable or not.
    fs::create_directories(scratch / "usr" / "bin");
    fs::create_directories(scratch / "usr" / "share" / "ondrel");
    EXPECT_EQ(PrepareSavesFolder("", scratch / "usr" / "bin", second),
              scratch / "data" / "ondrel" / "saves" / "moor");
    EXPECT_FALSE(fs::exists(scratch / "usr" / "bin" / "saves"));
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");

    // A folder given on the command line is used as it is, for any game.
    EXPECT_EQ(PrepareSavesFolder((scratch / "mine" / "slots").string(), scratch / "bin", first),
              scratch / "mine" / "slots");
}

TEST(SavesFolder, AFolderThatCannotBeMadeIsFatal) {
    ondrel::test::ScratchFolder scratch;
    std::ofstream((scratch / "file").string()) << "x";
    EXPECT_THROW(
        PrepareSavesFolder((scratch / "file" / "saves").string(), scratch.path(), "game.adg"),
        FatalError);
}

}  // namespace
}  // namespace ondrel::engine
