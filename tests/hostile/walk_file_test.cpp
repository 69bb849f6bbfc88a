// Hostile walk files given to `engine --headless --input` and to `ondrel-tool playtest`: each is
// refused with one line naming the file and the line, nothing is written outside the walk file's
// folder, and nothing hangs.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "engine_process.h"
#include "hostile_games.h"
#include "program_paths.h"
#include "test_support.h"

namespace ondrel::engine {
namespace {

namespace fs = std::filesystem;

// One hostile walk: its text, an optional step run on the empty case folder before the walk file
// is written, and the "line N" text that must come just before a ":" in the error.
struct WalkCase {
    std::string name;
    std::string walk;                              // the walk file's text
    std::function<void(const fs::path&)> prepare;  // given the walk file's folder
    std::string named;                             // what the one line must name
};

// The fixture holds the game, a folder for walk files, and a sibling folder outside_ that must
// stay exactly as SetUp left it.
class HostileWalk : public ::testing::Test {
  protected:
    void SetUp() override {
        test::SoundGame().Write(game_);
        fs::create_directories(walks_);
        fs::create_directories(outside_);
        // keep.txt gives the link cases a real file to point at and lets ExpectOutsideUntouched
        // notice a write through a link.
        std::ofstream(outside_ / "keep.txt") << "keep";
    }

    // Only what the test put there, as it was.
    void ExpectOutsideUntouched() {
        // With exactly one expected entry, the comparison does not depend on the iterator's
        // unspecified order.
        std::vector<fs::path> names;
        for (const auto& e : fs::directory_iterator(outside_)) names.push_back(e.path());
        EXPECT_EQ(names, std::vector<fs::path>{outside_ / "keep.txt"});
        std::ifstream in(outside_ / "keep.txt");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
    }

    // The engine under `timeout`, so that a hang fails the case instead of the whole run.
    test::ProcessResult Play(const fs::path& walk) {
        return test::RunProcess(
            "timeout",
            {"60", ondrel::test::kEnginePath, "--headless", "--input", walk.string(), "--saves",
             (scratch_ / "saves").string(), game_.string()},
            scratch_.path());
    }

    ondrel::test::ScratchFolder scratch_;
    const fs::path game_ = scratch_ / "game.adg";
    const fs::path walks_ = scratch_ / "walks";
    const fs::path outside_ = scratch_ / "outside";
};

TEST_F(HostileWalk, RefusedNamingTheLineAndNothingWrittenOutside) {
    const std::string escape = (scratch_ / "outside" / "escape.json").string();
    const std::vector<WalkCase> cases = {
        {"absolute dump path", "1 move 5 5\n2 dump " + escape + "\n", nullptr, "line 2"},
        {"absolute screenshot path", "2 screenshot " + escape + "\n", nullptr, "line 1"},
        {"dump path going up", "# up\n2 dump ../outside/escape.json\n", nullptr, "line 2"},
        {"dump path going up inside", "2 dump sub/../../outside/escape.json\n", nullptr, "line 1"},
        {"dump through a link out of the folder", "1 move 1 1\n3 dump out/escape.json\n",
         [this](const fs::path& folder) { fs::create_directory_symlink(outside_, folder / "out"); },
         "line 2"},
        {"dump onto a link out of the folder", "3 dump state.json\n",
         [this](const fs::path& folder) {
             fs::create_symlink(outside_ / "keep.txt", folder / "state.json");
         },
         "line 1"},
        {"frame past a day of play", "1000000000000000 move 1 1\n", nullptr, "line 1"},
        {"frame just past a day of play", "1 move 1 1\n3456001 move 1 1\n", nullptr, "line 2"},
        {"frames going back", "5 move 1 1\n4 move 2 2\n", nullptr, "line 2"},
        {"a line too long to hold", "1 expect message " + std::string(100000, 'x') + "\n", nullptr,
         "line 1"},
    };
    // Each case gets a freshly emptied folder, so a link made by one case cannot affect the next.
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = walks_ / "case";
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (c.prepare) c.prepare(folder);
        const fs::path walk = folder / "hostile.walk";
        std::ofstream(walk) << c.walk;
        const test::ProcessResult r = Play(walk);
        EXPECT_EQ(r.status, 1) << r.errors;
        EXPECT_NE(r.errors.find(walk.string()), std::string::npos) << r.errors;
        EXPECT_NE(r.errors.find(c.named + ":"), std::string::npos) << r.errors;
        // Exactly one newline in the errors: the refusal is a single line and nothing else reaches
        // stderr.
        EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
        ExpectOutsideUntouched();
    }
}

// A FIFO with no writer would block a plain open for reading until a writer appears. The case
// requires exit 1, not timeout's 124, within the sixty seconds.
TEST_F(HostileWalk, AFifoAsInputIsRefusedWithoutWaiting) {
    const fs::path fifo = walks_ / "fifo.walk";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const test::ProcessResult r = Play(fifo);
    EXPECT_EQ(r.status, 1) << r.errors;  // not 124: timeout did not have to end it
    EXPECT_NE(r.errors.find("not a regular file"), std::string::npos) << r.errors;
}

// Relative dump and screenshot paths must resolve against the walk file's folder. The last check
// confirms nothing landed in the working directory.
TEST_F(HostileWalk, DumpsAndScreenshotsLandBesideTheWalkFile) {
    fs::create_directories(walks_ / "shots");
    const fs::path walk = walks_ / "inside.walk";
    std::ofstream(walk) << "2 dump state.json\n3 screenshot shots/third.png\n";
    const test::ProcessResult r = Play(walk);
    EXPECT_EQ(r.status, 0) << r.errors;
    // The dump's "frame" field must be 2, the frame given on the dump line.
    EXPECT_EQ(test::ReadJson(walks_ / "state.json")["frame"], 2);
    EXPECT_TRUE(fs::is_regular_file(walks_ / "shots" / "third.png"));
    EXPECT_FALSE(fs::exists(scratch_ / "state.json"));
}

TEST_F(HostileWalk, PlaytestStopsAWalkThatRunsPastItsTime) {
    // A day of frames: far longer than the twenty seconds it is given.
    std::ofstream(walks_ / "long.walk") << "3456000 expect room hall\n";
    std::ofstream(walks_ / "short.walk") << "2 expect room hall\n";
    // playtest gets 20 seconds per walk, and the outer 120-second timeout stops a playtest that
    // overran its own limit. Results are read from stdout, as lines starting "# ".
    const test::ProcessResult r =
        test::RunProcess("timeout",
                         {"120", ondrel::test::kToolPath, "playtest", "--timeout", "20",
                          game_.string(), walks_.string()},
                         scratch_.path());
    // One failed walk makes the whole run exit with 1 even though the other walk passed.
    EXPECT_EQ(r.status, 1) << r.output << r.errors;
    EXPECT_NE(r.output.find("# FAILED: long.walk, still running after 20 seconds, stopped"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("# passed: short.walk"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("# 1 of 2 play-tests passed"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace ondrel::engine
