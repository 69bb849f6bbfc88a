// What pack and lint hold at once must not grow with the number of files or rooms: each program
// is run as a child twice, on one item and on many, and its most resident memory compared.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ondrel/png_image.h"
#include "ondrel/record_file.h"
#include "program_paths.h"
#include "project/items.h"
#include "project/new_game.h"
#include "project/save_game.h"
#include "test_support.h"

namespace ondrel::tool {
namespace {

namespace fs = std::filesystem;
constexpr long long kMiB = 1024 * 1024;

// The child's maximum resident set in bytes; it must end with 0 or 1 (lint's findings).
long long PeakOfRun(std::vector<std::string> argv) {
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        // The sanitizers' quarantine would keep freed blocks resident, which is what is measured.
        setenv("ASAN_OPTIONS", "quarantine_size_mb=4", 1);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    EXPECT_EQ(wait4(pid, &status, 0, &usage), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << argv[1] << " " << status;
    return static_cast<long long>(usage.ru_maxrss) * 1024;
}

// A folder for pack holding `count` files of `size` bytes.
void WriteFilesFolder(const fs::path& folder, int count, std::size_t size) {
    fs::create_directories(folder / "music");
    WriteFileBytes((folder / "package.json").string(), test::Bytes("{\"entries\": []}"));
    for (int i = 0; i < count; ++i) {
        std::vector<uint8_t> bytes(size);
        for (std::size_t b = 0; b < size; ++b) bytes[b] = static_cast<uint8_t>((b * (i + 3)) >> 4);
        WriteFileBytes((folder / "music" / ("track" + std::to_string(i) + ".mid")).string(), bytes);
    }
}

TEST(HeldMemory, PackHoldsOneFileAtATime) {
    test::ScratchFolder scratch;
    constexpr std::size_t kFile = 12 * kMiB;
    WriteFilesFolder(scratch / "one", 1, kFile);
    WriteFilesFolder(scratch / "five", 5, kFile);
    const long long one = PeakOfRun(
        {test::kToolPath, "pack", (scratch / "one").string(), (scratch / "one.adg").string()});
    const long long five = PeakOfRun(
        {test::kToolPath, "pack", (scratch / "five").string(), (scratch / "five.adg").string()});
    EXPECT_LT(five, one + static_cast<long long>(kFile) * 3 / 2)
        << "one file " << one / kMiB << " MiB, five " << five / kMiB << " MiB";
}

// A game of `rooms` rooms, each with a 1024 x 768 walk mask (3 MiB decoded).
void WriteMaskedGame(const fs::path& path, int rooms) {
    editor::Project project = editor::NewGame(path.string());
    Image mask{1024, 768, std::vector<uint32_t>(1024 * 768, 0xFF000001)};
    mask.pixels[5000] = 0xFF000000;  // not all ground, as a mask is
    const PictureSet set{{PictureItem{"mask", false, 0, 0, 0, 0, 0, EncodePng(mask)}}};
    for (int r = 0; r < rooms; ++r) {
        const std::string name = "room" + std::to_string(r);
        troomrec& room = project.rooms.Edit(r);
        room = editor::NewRoomRecord(name);
        room.walkmask = "mask.dxg";
        project.package->SavePictures(set, "rooms\\" + name + "\\mask.dxg");
    }
    editor::SaveGame(project);
}

TEST(HeldMemory, LintHoldsOneWalkMaskAtATime) {
    test::ScratchFolder scratch;
    WriteMaskedGame(scratch / "one.adg", 1);
    WriteMaskedGame(scratch / "many.adg", 24);
    const long long one = PeakOfRun({test::kToolPath, "lint", (scratch / "one.adg").string()});
    const long long many = PeakOfRun({test::kToolPath, "lint", (scratch / "many.adg").string()});
    EXPECT_LT(many, one + 3 * 3 * kMiB)
        << "one room " << one / kMiB << " MiB, 24 rooms " << many / kMiB << " MiB";
}

}  // namespace
}  // namespace ondrel::tool
