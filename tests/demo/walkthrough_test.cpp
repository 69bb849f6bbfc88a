// The demo's walkthrough run as a play-test by ondrel-tool, and what a failing one reports.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "program_paths.h"

namespace {

namespace fs = std::filesystem;

// The folder of walk files kept in the source tree; Playtest runs every walk it is given a folder
// of.
const fs::path kWalks = fs::path(ondrel::test::kSourceDir) / "tests/demo/walks";

class Walkthrough : public ::testing::Test {
  protected:
    // The demo game is built once per suite into its own per-process folder. All tests play-test
    // that same demo.adg.
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("ondrel-walkthrough-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ASSERT_EQ(Tool("make-demo '" + (dir_ / "demo.adg").string() + "'"), 0);
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    // Runs ondrel-tool; its standard output lands in `output_`.
    static int Tool(const std::string& args) {
        // Both output files are overwritten on every call, so output_ always holds only the last
        // run's standard output.
        const std::string cmd = std::string(ondrel::test::kToolPath) + " " + args + " > '" +
                                (dir_ / "out.txt").string() + "' 2> '" +
                                (dir_ / "err.txt").string() + "'";
        // WEXITSTATUS turns system()'s wait status into the tool's exit code, which the tests
        // compare with 0 or 1.
        const int status = WEXITSTATUS(std::system(cmd.c_str()));
        std::ifstream in(dir_ / "out.txt");
        std::stringstream text;
        text << in.rdbuf();
        output_ = text.str();
        return status;
    }
    static int Playtest(const fs::path& walks) {
        return Tool("playtest '" + (dir_ / "demo.adg").string() + "' '" + walks.string() + "'");
    }

    static inline fs::path dir_;
    static inline std::string output_;
};

// The exit code, the absence of any "not ok", one known passing line and the summary together pin
// down a full pass.
TEST_F(Walkthrough, PassesEveryExpectation) {
    EXPECT_EQ(Playtest(kWalks), 0) << output_;
    EXPECT_EQ(output_.find("not ok"), std::string::npos) << output_;
    EXPECT_NE(output_.find("ok 1 - line 9: expect room garden\n"), std::string::npos) << output_;
    EXPECT_NE(output_.find("# 1 of 1 play-tests passed\n"), std::string::npos) << output_;
}

TEST_F(Walkthrough, AFailedExpectationFailsItsPlaytestOnly) {
    const fs::path walks = dir_ / "walks";
    fs::create_directories(walks);
    std::ifstream in(kWalks / "walkthrough.walk");
    std::stringstream text;
    text << in.rdbuf();
    // Only the expectation after a given step is changed, so one walk fails while the rest of its
    // lines stay as they were.
    const std::string wrong = std::regex_replace(text.str(), std::regex("200 expect room hall"),
                                                 "200 expect room cellar");
    // If the pattern were not found, the copied walk would pass unchanged and the test would prove
    // nothing.
    ASSERT_NE(wrong, text.str());
    std::ofstream(walks / "a-wrong.walk") << wrong;
    // A walk short enough to pass, so the summary can show that one failure does not fail the
    // other play-test.
    std::ofstream(walks / "b-short.walk") << "seed 1\n5 move 320 190\n6 click 320 190\n"
                                             "8 expect room garden\n";
    EXPECT_EQ(Playtest(walks), 1) << output_;
    EXPECT_TRUE(std::regex_search(
        output_,
        std::regex("\nnot ok [0-9]+ - line [0-9]+: expect room cellar \\(found \"hall\"\\)\n")))
        << output_;
    EXPECT_NE(output_.find("# FAILED: a-wrong.walk, 1 of "), std::string::npos) << output_;
    EXPECT_NE(output_.find("# b-short.walk\nok 1 - line 4: expect room garden\n1..1\n"),
              std::string::npos)
        << output_;
    EXPECT_NE(output_.find("# 1 of 2 play-tests passed\n"), std::string::npos) << output_;

    // A walks folder that does not exist also makes the tool exit with 1.
    EXPECT_EQ(Playtest(dir_ / "nowhere"), 1);
}

}  // namespace
