// The demo game through the linter: clean as shipped, and the faults an author is likely to make.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "commands.h"
#include "demo/demo_game.h"
#include "lint/lint.h"
#include "project/items.h"
#include "project/load_project.h"
#include "project/save_game.h"

namespace ondrel::lint {
namespace {

namespace fs = std::filesystem;

// The demo package is built once per suite into a temp file named after the process id. Each test
// that needs to break something works on its own copy.
class LintDemo : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The path is held through a static pointer so that one value lives across every test of
        // the suite. The pid in the name keeps two runs at once from sharing a file.
        demo_ = new fs::path(fs::temp_directory_path() /
                             ("ondrel-lint-demo-" + std::to_string(::getpid()) + ".adg"));
        demo::MakeDemo(*demo_);
    }
    static void TearDownTestSuite() {
        fs::remove(*demo_);
        delete demo_;
    }
    // A copy of the demo to break.
    std::string Copy() {
        // The copy is named after the demo plus "-copy.adg". `overwrite_existing` lets a copy left
        // by an earlier test be replaced.
        copy_ = fs::path(demo_->string() + "-copy.adg");
        fs::copy_file(*demo_, copy_, fs::copy_options::overwrite_existing);
        return copy_.string();
    }
    // Tests that never call Copy leave `copy_` empty, so this `remove` is only meaningful after
    // Copy ran.
    void TearDown() override { fs::remove(copy_); }

    // Drops Info-severity findings so callers compare only errors and warnings. The vector is
    // taken by value, so the caller's list is untouched.
    static std::vector<Finding> NotInfo(std::vector<Finding> findings) {
        std::erase_if(findings, [](const Finding& f) { return f.severity == Severity::Info; });
        return findings;
    }

    static fs::path* demo_;
    fs::path copy_;
    MixerProbe audio_;
};

fs::path* LintDemo::demo_ = nullptr;

TEST_F(LintDemo, ShipsWithoutErrorsOrWarnings) {
    std::vector<Finding> findings = NotInfo(LintPackage(demo_->string(), audio_));
    // Each remaining finding fails the test with its formatted line, so every stray warning is
    // shown, not only the first.
    for (const Finding& f : findings) ADD_FAILURE() << FormatLine(f);
}

TEST_F(LintDemo, ChestRemovedLeavesTheRopeUnwinnable) {
    editor::Project project = editor::LoadProject(Copy());
    editor::RemoveItem(project, editor::Table::Objects, "chest");
    editor::SaveGame(project);
    // The lint reads the copy from disk, so what SaveGame wrote is what gets checked.
    std::vector<Finding> findings = NotInfo(LintPackage(copy_.string(), audio_));
    auto rope = std::find_if(findings.begin(), findings.end(), [](const Finding& f) {
        // Matching the quoted name "rope" keeps a finding about some other unwinnable subject from
        // counting.
        return f.kind == "unwinnable-subject" && f.message.find("\"rope\"") != std::string::npos;
    });
    ASSERT_NE(rope, findings.end());
    EXPECT_EQ(rope->where, "object \"rope\" event 0");
    // The room still places the chest: that is an error of its own.
    EXPECT_TRUE(std::any_of(findings.begin(), findings.end(), [](const Finding& f) {
        return f.kind == "missing-object" && f.message.find("\"chest\"") != std::string::npos;
    }));
}

TEST_F(LintDemo, BrokenPngIsABadPictureAndFailsTheCommand) {
    const std::string path = Copy();
    {
        Package package(path);
        PictureSet set = package.LoadPictures("objects\\chest\\open.dxg");
        ASSERT_FALSE(set.items.empty());
        // Halving the first picture's PNG bytes leaves a truncated image. The braces end the
        // Package's life before the lint command opens the same file.
        set.items[0].png.resize(set.items[0].png.size() / 2);
        package.SavePictures(set, "objects\\chest\\open.dxg");
    }
    std::ostringstream text;
    // An error finding makes the command return 1. The text form begins each line with severity,
    // kind and place.
    EXPECT_EQ(tool::RunCommand({"lint", path}, text), 1);
    EXPECT_NE(text.str().find("error bad-picture entry \"objects\\chest\\open.dxg\": "),
              std::string::npos)
        << text.str();

    std::ostringstream json;
    // The `--json` form prints an array of objects with kind, severity and where fields, and
    // returns the same status.
    EXPECT_EQ(tool::RunCommand({"lint", path, "--json"}, json), 1);
    nlohmann::json array = nlohmann::json::parse(json.str());
    ASSERT_TRUE(array.is_array());
    auto bad = std::find_if(array.begin(), array.end(),
                            [](const nlohmann::json& f) { return f["kind"] == "bad-picture"; });
    ASSERT_NE(bad, array.end());
    EXPECT_EQ((*bad)["severity"], "error");
    EXPECT_EQ((*bad)["where"], "entry \"objects\\chest\\open.dxg\"");
}

TEST_F(LintDemo, CleanGameExitsZero) {
    std::ostringstream out;
    // The unaltered demo must give status 0. On failure, the output shows what was found.
    EXPECT_EQ(tool::RunCommand({"lint", demo_->string()}, out), 0) << out.str();
}

}  // namespace
}  // namespace ondrel::lint
