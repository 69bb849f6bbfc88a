/*
 * Checks the process work folder from GetTempFolder: one private folder per process under the
 * system temporary folder, removed when the creating process exits but not when a forked child
 * does.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ondrel/package.h"

namespace ondrel {
namespace {

namespace fs = std::filesystem;

TEST(WorkFolder, PrivateFolderUnderTheSystemTemporaryFolder) {
    const std::string& folder = GetTempFolder();
    ASSERT_TRUE(folder.ends_with('/'));
    const fs::path path(folder.substr(0, folder.size() - 1));
    EXPECT_EQ(path.parent_path(), fs::temp_directory_path());
    EXPECT_TRUE(path.filename().string().starts_with("ondrel-"));
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Comparing addresses shows every call returns the same stored string.
    EXPECT_EQ(&GetTempFolder(), &folder);
}

TEST(WorkFolder, RemovedWhenItsProcessExitsButNotByAForkedChild) {
    // The death test runs this body again in a new process, which finds the record's name here.
    const fs::path name = fs::temp_directory_path() / ("ondrel-folder-" + std::to_string(getpid()));
    // Overwrite is off, so the death test's new process keeps the parent's record name instead of
    // one built from its own pid.
    setenv("ONDREL_FOLDER_RECORD", name.c_str(), 0);
    const std::string record = getenv("ONDREL_FOLDER_RECORD");
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process that has no folder yet
    EXPECT_EXIT(
        {
            std::ofstream(record) << GetTempFolder();
            std::ofstream(GetTempFolder() + "objects.dat") << "records";
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    std::string child;
    std::ifstream(record) >> child;
    fs::remove(record);
    ASSERT_FALSE(child.empty());
    // The child's folder, with the file written into it, is gone after the child exits, and
    // differs from this process's folder.
    EXPECT_FALSE(fs::exists(child));
    EXPECT_NE(child, GetTempFolder());

    const std::string& mine = GetTempFolder();
    pid_t pid = fork();
    // The forked child exits normally, yet the parent's folder must survive it.
    if (pid == 0) std::exit(0);
    ASSERT_GT(pid, 0);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(fs::is_directory(mine));
}

}  // namespace
}  // namespace ondrel
