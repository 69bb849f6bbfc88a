// The debug check before playing: the editor's own lines, then the linter's errors. An error of
// the linter fails the check; its warnings do not.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "lint/game_check.h"
#include "small_game.h"

namespace ondrel::lint {
namespace {

using editor::Project;

class GameCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("ondrel-gamecheck-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        project_ = testing::SmallGame((folder_ / "small.adg").string());
        // What the editor's own check asks for besides: a panel picture and a walking hero.
        project_.package->SavePictures(testing::FilledSet(8, 8, 0xFF808080), "inv.dxg");
        tobjrec& hero = project_.objects.Edit(0);
        for (std::string* field : {&hero.walkleft, &hero.walkright, &hero.walkup, &hero.walkdown,
                                   &hero.standup, &hero.standdown, &hero.standleft,
                                   &hero.standright})
            *field = "hero.dxg";
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
    Project project_;
    MixerProbe audio_;
};

const std::vector<std::string> kOwnLines = {
    "Starting debug...", "Checking cursors",
    "Done",              "Checking inventory",
    "Done",              "Checking main character and startroom",
    "Checking names and resources"};

struct Case {
    const char* name;
    std::function<void(Project&)> breakit;
    std::string error;  // the line the linter's error adds (its start); empty when it passes
};

const Case kCases[] = {
    {"unbroken", [](Project&) {}, ""},
    {"a placement naming nothing",
     [](Project& p) {
         p.rooms.Edit(0).objects[1] = troomobjrec{"nobody", 5, 5, 0, 100};
     },
     "Error: room \"hall\" object 1: objname names object \"nobody\", which does not exist"},
    {"a picture the player refuses",
     [](Project& p) {
         PictureSet set = testing::FilledSet(4, 8, 0xFF00FF00);
         set.items[0].png.resize(30);  // the header survives, the pixels do not
         p.package->SavePictures(set, "objects\\hero\\hero.dxg");
     },
     "Error: entry \"objects\\hero\\hero.dxg\": "},
    {"a warning only",
     [](Project& p) {
         tzonerec& zone = p.rooms.Edit(0).zones[0];
         zone.used = true;
         zone.left = 100, zone.top = 0, zone.right = 120, zone.bottom = 10;  // outside the room
         zone.destroom = "hall";
     },
     ""},
};

TEST_F(GameCheckTest, LinterErrorsFailTheCheck) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Project& p = project_;
        const PictureSet hero = p.package->LoadPictures("objects\\hero\\hero.dxg");
        const troomrec hall = p.rooms[0];
        c.breakit(p);

        const editor::DebugLog log = CheckGame(p, audio_);
        std::vector<std::string> expected = kOwnLines;
        expected.push_back(c.error.empty() ? "Done" : "");
        ASSERT_EQ(log.lines.size(), expected.size()) << ::testing::PrintToString(log.lines);
        for (std::size_t i = 0; i + 1 < expected.size(); ++i) EXPECT_EQ(log.lines[i], expected[i]);
        if (c.error.empty())
            EXPECT_EQ(log.lines.back(), "Done");
        else
            EXPECT_TRUE(log.lines.back().starts_with(c.error)) << log.lines.back();
        EXPECT_EQ(log.checkok, c.error.empty());

        p.package->SavePictures(hero, "objects\\hero\\hero.dxg");
        p.rooms.Edit(0) = hall;
    }
}

// The editor's own errors stay first, and after an error no "Done" follows.
TEST_F(GameCheckTest, OwnErrorsComeFirstAndNoDoneFollows) {
    project_.prefs.defcursor.clear();
    const editor::DebugLog log = CheckGame(project_, audio_);
    EXPECT_FALSE(log.checkok);
    EXPECT_EQ(log.lines[2], "Error: Default cursor not set");
    EXPECT_EQ(log.lines.back(), "Checking names and resources");
}

// A game the player cannot start is one error in the check's own words, not two.
TEST_F(GameCheckTest, AMissingStartIsSaidOnce) {
    const std::pair<std::function<void(Project&)>, const char*> cases[] = {
        {[](Project& p) { p.prefs.mainchar.clear(); }, "Error: Main character not set"},
        {[](Project& p) { p.rooms.Edit(0).objects[0] = troomobjrec{}; },
         "Error: Start room not found"},
    };
    const std::string mainchar = project_.prefs.mainchar;
    const troomrec hall = project_.rooms[0];
    for (const auto& [breakit, error] : cases) {
        breakit(project_);
        std::vector<std::string> errors;
        for (const std::string& line : CheckGame(project_, audio_).lines)
            if (line.starts_with("Error: ")) errors.push_back(line);
        EXPECT_EQ(errors, std::vector<std::string>{error});
        project_.prefs.mainchar = mainchar;
        project_.rooms.Edit(0) = hall;
    }
}

}  // namespace
}  // namespace ondrel::lint
