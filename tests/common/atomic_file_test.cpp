#include "ondrel/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "file_size_limit.h"
#include "ondrel/errors.h"
#include "ondrel/package.h"
#include "ondrel/record_file.h"
#include "test_support.h"

namespace ondrel {
namespace {

namespace fs = std::filesystem;
using test::FileSizeLimit;
using test::ScratchFolder;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The id of a process that has ended.
pid_t DeadPid() {
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    int status = 0;
    waitpid(pid, &status, 0);
    return pid;
}

// Each way the programs write a file, asked to write a few hundred bytes where only 100 fit.
TEST(AtomicFile, AFullDiskIsReportedAndTheOldFileStays) {
    const std::vector<uint8_t> bytes(600, 'n');
    const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> writers = {
        {"WriteFileAtomically", [&](const fs::path& p) { WriteFileAtomically(p, bytes); }},
        {"WriteFileBytes", [&](const fs::path& p) { WriteFileBytes(p.string(), bytes); }},
        {"Package::SaveBytes", [&](const fs::path& p) { Package(p).SaveBytes(bytes, "a.txt"); }},
    };
    for (const auto& [what, write] : writers) {
        SCOPED_TRACE(what);
        ScratchFolder folder;
        const fs::path target = folder / "target.dat";
        Package(target).SaveBytes(test::Bytes("old"), "a.txt");
        const std::string old = ReadText(target);
        std::string error;
        {
            FileSizeLimit limit(100);
            try {
                write(target);
            } catch (const IoError& e) {
                error = e.what();
            }
        }
        EXPECT_NE(error.find(target.string()), std::string::npos) << error;
        EXPECT_NE(error.find("File too large"), std::string::npos) << error;
        EXPECT_EQ(ReadText(target), old);
        EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"target.dat"});
    }
}

TEST(AtomicFile, ReplacesTheTargetKeepingItsPermissions) {
    ScratchFolder folder;
    const fs::path target = folder / "prefs.dat";
    std::ofstream(target) << "old";
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    WriteFileAtomically(target, test::Bytes("new"));
    EXPECT_EQ(ReadText(target), "new");
    struct stat st;
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"prefs.dat"});
}

TEST(AtomicFile, TemporaryNamesCarryTheWritersProcess) {
    ScratchFolder folder;
    const fs::path temp = NewTempFileFor(folder / "slot1.sav");
    const std::string name = temp.filename().string();
    EXPECT_TRUE(name.starts_with(".slot1.sav.ondrel-tmp." + std::to_string(getpid()) + "."))
        << name;
    EXPECT_EQ(TempFileOwner(name), getpid());
    EXPECT_EQ(temp.parent_path(), folder.path());

    const struct {
        const char* name;
        pid_t owner;
    } cases[] = {
        {".game.adg.ondrel-tmp.4242.Ab12Cd", 4242},
        {".game.adg.ondrel-tmp.4242.Ab12Cd.x3YzQ1", 4242},  // libzip's own beside ours
        {"game.adg.ondrel-tmp.4242.Ab12Cd", -1},            // not hidden: not ours
        {".game.adg.ondrel-tmp.42x.Ab12Cd", -1},
        {".game.adg.ondrel-tmp..Ab12Cd", -1},
        {".game.adg.ondrel-tmp.0.Ab12Cd", -1},
        {".game.adg.ondrel-tmp.4242", -1},
        {"game.adg.XYZ123", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(TempFileOwner(c.name), c.owner) << c.name;
}

TEST(AtomicFile, WritingRemovesOnlyWhatDeadWritersLeft) {
    ScratchFolder folder;
    const std::string dead = ".game.adg.ondrel-tmp." + std::to_string(DeadPid()) + ".Ab12Cd";
    const std::string deadzip = dead + ".x3YzQ1";
    const std::string alive = ".game.adg.ondrel-tmp." + std::to_string(getppid()) + ".Ef34Gh";
    for (const std::string& name : {dead, deadzip, alive, std::string("game.adg.Ab12Cd")})
        std::ofstream(folder / name) << "left";
    WriteFileAtomically(folder / "other.dat", test::Bytes("x"));
    EXPECT_EQ(FolderNames(folder.path()),
              (std::vector<std::string>{alive, "game.adg.Ab12Cd", "other.dat"}));
}

TEST(AtomicFile, ANewWorkingFolderRemovesTheFoldersOfDeadProcesses) {
    const fs::path base = fs::temp_directory_path();
    const fs::path dead = base / ("ondrel-" + std::to_string(DeadPid()) + "-Ab12Cd");
    const fs::path alive = base / ("ondrel-" + std::to_string(getpid()) + "-Ef34Gh");
    for (const fs::path& folder : {dead, alive}) {
        fs::create_directories(folder / "music");
        std::ofstream(folder / "objects.dat") << "records";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process that has no folder yet
    EXPECT_EXIT(
        {
            const std::string name = fs::path(GetTempFolder()).parent_path().filename();
            std::exit(name.starts_with("ondrel-" + std::to_string(getpid()) + "-") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(alive / "objects.dat"));
    fs::remove_all(alive);
}

}  // namespace
}  // namespace ondrel
