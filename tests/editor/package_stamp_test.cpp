/*
 * Checks that ChangedOnDisk reports a change against a StampOf stamp only when the file's bytes
 * differ or the file is gone; a later modification time or rewritten identical bytes must not
 * count.
 */
#include "project/package_stamp.h"

#include <utime.h>

#include "game_fixture.h"
#include "ondrel/record_file.h"

namespace ondrel::editor {
namespace {

using testing::GameFolderTest;
namespace fs = std::filesystem;

class PackageStampTest : public GameFolderTest {};

TEST_F(PackageStampTest, OnlyAnotherContentIsAChange) {
    const std::string game = PathOf("game.adg");
    const std::vector<uint8_t> content{1, 2, 3, 4};
    auto later = [&] { fs::last_write_time(game, fs::last_write_time(game) + std::chrono::seconds(5)); };
    struct Case {
        const char* what;
        std::function<void()> act;
        bool changed;
    } cases[] = {
        {"untouched", [] {}, false},
        {"touched, same content", later, false},
        {"rewritten, same content", [&] { WriteFileBytes(game, content); }, false},
        {"same size, other bytes", [&] { WriteFileBytes(game, std::vector<uint8_t>{1, 2, 3, 5}); later(); }, true},
        {"other size", [&] { WriteFileBytes(game, std::vector<uint8_t>{1, 2, 3}); }, true},
        {"removed", [&] { fs::remove(game); }, true},
    };
    // Each case starts from the same four bytes and a fresh stamp, so a file removed by one case
    // exists again for the next.
    for (const Case& c : cases) {
        WriteFileBytes(game, content);
        const PackageStamp known = StampOf(game);
        c.act();
        EXPECT_EQ(ChangedOnDisk(game, known), c.changed) << c.what;
    }
}

}  // namespace
}  // namespace ondrel::editor
