/*
 * Turns a GameBuilder into a loaded EngineState for tests. The game is written to a scratch
 * folder, wired to the fake platform and the recording extensions, seeded, started and built. Room
 * and InstanceNames then read the loaded rooms back.
 */
#include "loaded_game.h"

#include "runs/start/start_engine.h"

namespace ondrel::engine::test {

LoadedGame::LoadedGame(const GameBuilder& game) {
    const std::string path = (folder_ / "game.adg").string();
    game.Write(path);
    state.platform = &platform;
    state.extensions = &extensions;
    // A fixed seed makes two loads of one game draw the same random numbers; the rain test
    // compares two such loads.
    state.rng.seed(1);
    CommandLine cl;
    cl.game = path;
    StartEngine(state, cl);
    BuildGame(state, (folder_ / "saves").string(), 0);
}

const troom& LoadedGame::Room(const std::string& name) const {
    // This returns the first room with the name and throws out_of_range when there is none, unlike
    // FindRoom, which takes the last match.
    for (const troom& room : state.rooms)
        if (room.name == name) return room;
    throw std::out_of_range("no room " + name);
}

std::vector<std::string> LoadedGame::InstanceNames(const std::string& room) const {
    std::vector<std::string> names;
    for (const tobjrec& inst : Room(room).objects) names.push_back(inst.name);
    return names;
}

}  // namespace ondrel::engine::test
