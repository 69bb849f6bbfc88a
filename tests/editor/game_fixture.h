#pragma once

// A scratch folder per test and small helpers to make games in it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "project/new_game.h"
#include "project/save_game.h"

namespace ondrel::editor::testing {

class GameFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("ondrel-editor-" + std::to_string(::getpid()) + "-" + info->test_suite_name() +
                   "-" + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string PathOf(const std::string& file) const { return (folder_ / file).string(); }

    // A new game, saved, as the main window makes it.
    Project SavedNewGame(const std::string& file = "game.adg") {
        Project project = NewGame(PathOf(file));
        SaveGame(project);
        return project;
    }

    std::filesystem::path folder_;
};

}  // namespace ondrel::editor::testing
