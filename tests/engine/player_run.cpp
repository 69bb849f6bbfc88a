/*
 * Runs the engine as a separate headless process on a game written into a scratch folder, then
 * reads back the JSON state dumps it leaves there. Play must come before Dump, since Dump reads
 * files named by the input of the last Play. Commands and Queued pick apart the event queue inside
 * such a dump.
 */
#include "player_run.h"

#include <fstream>
#include <string_view>

namespace ondrel::engine::test {

nlohmann::json PlayerRun::Play(const GameBuilder& game, const std::string& input, int ticks) {
    const std::string package = Path("game.adg").string();
    game.Write(package);
    // The files its dump and screenshot lines name land beside it.
    std::ofstream(Path("input.txt")) << input;
    const std::string dump = Path("final.json").string();
    // The fixed seed makes random draws repeat from run to run, and the run starts in the scratch
    // folder.
    last = RunEngineProcess({"--headless", "--seed", "3", "--saves", Path("saves").string(),
                             "--ticks", std::to_string(ticks), "--input",
                             Path("input.txt").string(), "--dump-state", dump, package},
                            scratch_.path());
    // A failed run reports its stderr but still tries to read the dump.
    EXPECT_EQ(last.status, 0) << last.errors;
    return ReadJson(dump);
}

nlohmann::json PlayerRun::Dump(const std::string& name) const {
    return ReadJson(Path(name));
}

std::vector<std::string> Commands(const nlohmann::json& slot) {
    // Starts with 20 empty positions filled by each action's pos, then trims trailing empty ones,
    // so a single action at pos 2 gives {"", "", command}.
    std::vector<std::string> commands(20);
    for (const auto& act : slot["actions"]) commands[act["pos"].get<int>()] = act["command"];
    while (!commands.empty() && commands.back().empty()) commands.pop_back();
    return commands;
}

std::vector<nlohmann::json> Queued(const nlohmann::json& dump, const std::string& event) {
    std::vector<nlohmann::json> found;
    for (const auto& slot : dump["eventqueue"])
        if (slot["event"] == event) found.push_back(slot);
    return found;
}

}  // namespace ondrel::engine::test
