#pragma once

// A headless run of the player on a small game, driven by the lines of an input file.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine_process.h"
#include "game_builder.h"
#include "test_support.h"

namespace ondrel::engine::test {

class PlayerRun : public ::testing::Test {
  protected:
    std::filesystem::path Path(const std::string& name) const { return scratch_ / name; }

    // Plays `ticks` frames with `input` and returns the dump of the last frame. Input lines may
    // write further dumps with "N dump NAME"; NAME is taken inside the scratch folder.
    nlohmann::json Play(const GameBuilder& game, const std::string& input, int ticks);
    // A dump written by the input of the last run.
    nlohmann::json Dump(const std::string& name) const;

    ProcessResult last;  // status and stderr of the last run

  private:
    ondrel::test::ScratchFolder scratch_;
};

// The commands of a dumped queue slot, by position ("" where the position is empty).
std::vector<std::string> Commands(const nlohmann::json& slot);
// The dumped queue slots raised for `event`.
std::vector<nlohmann::json> Queued(const nlohmann::json& dump, const std::string& event);

}  // namespace ondrel::engine::test
