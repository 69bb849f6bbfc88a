// Recording a windowed game through the platform, and replaying the recording headless.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <deque>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine_process.h"
#include "fake_platform.h"
#include "flow/game/game_extensions.h"
#include "game_builder.h"
#include "platform/stop_signals.h"
#include "runs/launch/run_engine.h"
#include "runs/window/input_recorder.h"
#include "test_support.h"

namespace ondrel::engine {
namespace {

namespace fs = std::filesystem;
using test::GameBuilder;

// What the window reports in one frame: its events and the keys and buttons down.
struct WindowFrame {
    WindowEvents events;
    InputState input;
};

// A fake window that plays a list of frames, then closes. Time passes only in Delay.
class ScriptedPlatform : public test::FakePlatform {
  public:
    explicit ScriptedPlatform(std::deque<WindowFrame> frames) : frames_(std::move(frames)) {}

    WindowEvents PumpEvents() override {
        if (frames_.empty()) return {.quit = true};
        current_ = frames_.front();
        frames_.pop_front();
        return current_.events;
    }
    InputState PollInput() override { return current_.input; }
    uint32_t Ticks() override { return clock_; }
    void Delay(uint32_t ms) override { clock_ += ms; }

  private:
    std::deque<WindowFrame> frames_;
    WindowFrame current_;
    uint32_t clock_ = 0;
};

WindowFrame Mouse(int x, int y, bool left = false, bool right = false) {
    WindowFrame f;
    f.events.mouse = {x, y};
    f.input.left = left;
    f.input.right = right;
    return f;
}

WindowFrame Keys(std::initializer_list<int> down) {
    WindowFrame f;
    for (int k : down) f.input.keys[k] = true;
    return f;
}

TEST(InputRecorder, WritesMovesAndPressesByFrame) {
    WindowFrame held = Mouse(30, 40, true);
    ScriptedPlatform window({Mouse(10, 20),
                             {},
                             Mouse(10, 20, true),
                             held,
                             Mouse(31, 40, false, true),
                             Keys({kKeyEscape, kKeyF10}),
                             Keys({kKeyEscape}),
                             Mouse(31, 40)});
    std::ostringstream text;
    InputRecorder recorder(window, 5, text);
    ASSERT_TRUE(recorder.Take(1));
    EXPECT_EQ(text.str(), "seed 5\n1 move 10 20\n");  // written as it happens
    int64_t frame = 1;
    while (recorder.Take(frame + 1)) ++frame;
    recorder.End(frame);
    EXPECT_EQ(frame, 8);
    EXPECT_EQ(text.str(),
              "seed 5\n"
              "1 move 10 20\n"
              "3 click 10 20\n"   // the button went down
              "4 move 30 40\n"    // held down: no second click
              "5 rclick 31 40\n"  // the right button's position
              "6 key escape\n"
              "6 key f10\n"  // escape held through frame 7 is one press
              "# the recording ended after frame 8\n"
              "8 move 31 40\n");
}

// The hero, a key to pick up and a chest it does not open, on a floor the hero can walk.
GameBuilder KeyGame() {
    GameBuilder g;
    g.prefs.mainchar = "hero";
    g.prefs.cometopickup = true;
    tobjrec& hero = g.AddObject("hero", "character");
    hero.standright = "right.dxg";
    hero.walkspeed = 10;
    g.AddSprite("hero", "right.dxg", 10, 10, 0xFF00FF00u);
    tobjrec& key = g.AddObject("key", "subject");
    key.sprite = "sprite.dxg";
    key.invsprite = "inv.dxg";
    g.AddSprite("key", "sprite.dxg", 20, 20, 0xFFFF0000u);
    g.AddSprite("key", "inv.dxg", 16, 16, 0xFFFF0000u);
    tobjrec& chest = g.AddObject("chest", "object");
    chest.sprite = "sprite.dxg";
    g.AddSprite("chest", "sprite.dxg", 20, 20, 0xFF0000FFu);
    for (std::size_t i = 0; i < g.prefs.wrongmsgs.size(); ++i)
        g.prefs.wrongmsgs[i] = "No use " + std::to_string(i);  // one drawn at random
    troomrec& hall = g.AddRoom("hall");
    GameBuilder::Place(hall, "hero", 300, 300);
    GameBuilder::Place(hall, "key", 100, 100);
    GameBuilder::Place(hall, "chest", 200, 100);
    hall.walkmask = "mask.dxg";
    g.AddPictures("rooms\\hall\\mask.dxg",
                  test::MaskPictures(std::vector<std::string>(240, std::string(320, '.'))));
    g.AddRoom("menu", false);
    g.inv.shells[0] = {10, 440, 40, 470, true, ""};
    return g;
}

TEST(RecordReplay, ARecordedGameReplaysToTheSameState) {
    ondrel::test::ScratchFolder scratch;
    const std::string game = (scratch / "game.adg").string();
    KeyGame().Write(game);
    const std::string record = (scratch / "played.walk").string();
    const std::string recorded = (scratch / "recorded.json").string();
    const std::string replayed = (scratch / "replayed.json").string();

    // Walk somewhere, pick up the key (the hero walks to it), try it on the chest, store it and
    // walk on.
    std::deque<WindowFrame> frames;
    auto idle = [&](int n) { frames.insert(frames.end(), n, WindowFrame{}); };
    idle(3);
    frames.push_back(Mouse(250, 200));
    frames.push_back(Mouse(250, 200, true));
    idle(10);
    frames.push_back(Mouse(110, 104));
    frames.push_back(Mouse(110, 104, true));
    frames.push_back(Mouse(112, 104, true));  // still held: one click
    idle(60);
    frames.push_back(Mouse(210, 110));
    frames.push_back(Mouse(210, 110, true));
    idle(3);
    frames.push_back(Mouse(200, 150, false, true));
    idle(5);
    frames.push_back(Mouse(400, 300));
    frames.push_back(Mouse(400, 300, true));
    idle(7);  // the recording ends while the hero walks

    ScriptedPlatform window(frames);
    GameExtensions extensions;
    ASSERT_EQ(RunEngine(window, extensions,
                        {"--record", record, "--dump-state", recorded, "--saves",
                         (scratch / "saves").string(), game}),
              0);
    test::FakePlatform headless;
    ASSERT_EQ(RunEngine(headless, extensions,
                        {"--headless", "--input", record, "--dump-state", replayed, "--saves",
                         (scratch / "saves").string(), game}),
              0);

    const nlohmann::json a = test::ReadJson(recorded), b = test::ReadJson(replayed);
    EXPECT_EQ(a["frame"], static_cast<int>(frames.size()));
    EXPECT_EQ(a["inv"]["shells"][0]["objname"], "key");  // the recording did what it shows
    EXPECT_EQ(a["hero"]["walking"], true);
    const std::string said = a["rooms"][0]["objects"][0]["curhint"];
    EXPECT_TRUE(said.starts_with("No use ")) << said;
    EXPECT_EQ(a, b);
}

// A window that never closes; it says on `ready` when it has shown `frames` frames.
class EndlessPlatform : public test::FakePlatform {
  public:
    EndlessPlatform(int ready, int frames) : ready_(ready), frames_(frames) {}
    WindowEvents PumpEvents() override {
        if (++shown_ == frames_ && write(ready_, "r", 1) != 1) _exit(3);
        return {.mouse = std::array<int, 2>{shown_ % 50, 7}};
    }
    uint32_t Ticks() override { return clock_; }
    void Delay(uint32_t ms) override { clock_ += ms; }

  private:
    int ready_, frames_, shown_ = 0;
    uint32_t clock_ = 0;
};

TEST(RecordReplay, AStopSignalEndsTheRecordingWithTheFileWhole) {
    ondrel::test::ScratchFolder scratch;
    const std::string game = (scratch / "game.adg").string();
    KeyGame().Write(game);
    for (int signo : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signo);
        const fs::path record = scratch / "stopped.walk";
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            InstallStopSignals();
            EndlessPlatform window(ready[1], 30);
            GameExtensions extensions;
            _exit(RunEngine(window, extensions,
                            {"--record", record.string(), "--seed", "7", "--saves",
                             (scratch / "saves").string(), game}));
        }
        close(ready[1]);
        char r = 0;
        ASSERT_EQ(read(ready[0], &r, 1), 1);
        close(ready[0]);
        // The lines so far are already on their way to the file.
        kill(child, signo);
        EXPECT_EQ(test::WaitForProcess(child, 30), 128 + signo);
        std::ifstream in(record);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        ASSERT_TRUE(text.starts_with("seed 7\n1 move 1 7\n")) << text;
        const std::size_t end = text.rfind("# the recording ended after frame ");
        ASSERT_NE(end, std::string::npos) << text;
        const int frames = std::stoi(text.substr(end + 34));
        EXPECT_GE(frames, 30);
        EXPECT_TRUE(text.ends_with(std::to_string(frames) + " move " + std::to_string(frames % 50) +
                                   " 7\n"))
            << text.substr(end);
        for (const auto& e : fs::directory_iterator(scratch.path()))
            EXPECT_FALSE(e.path().filename().string().starts_with(".")) << "left: " << e.path();
        fs::remove(record);
    }
}

// A path that cannot become the recording is refused before the window opens, and left as it
// was: a recording played to the end and then dropped would be a session lost.
TEST(RecordReplay, APathThatCannotBeTheRecordingIsRefusedBeforeTheWindowOpens) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* said;
    } cases[] = {
        {"in no folder", [](const fs::path&) {}, "No such file or directory"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder"},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "is a FIFO"},
        {"a link", [](const fs::path& p) { fs::create_symlink("elsewhere.walk", p); },
         "is a symbolic link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ondrel::test::ScratchFolder scratch;
        const std::string game = (scratch / "game.adg").string();
        KeyGame().Write(game);
        const fs::path record = std::string(c.name) == "in no folder"
                                    ? scratch / "no" / "such" / "folder.walk"
                                    : scratch / "mine.walk";
        c.make(record);
        const fs::file_type type = fs::symlink_status(record).type();
        test::FakePlatform window;
        GameExtensions extensions;
        EXPECT_EQ(RunEngine(window, extensions, {"--record", record.string(), game}), 1);
        EXPECT_EQ(window.surface.width, 0);  // no window was opened
        ASSERT_EQ(window.boxes.size(), 1u);
        EXPECT_NE(window.boxes[0].second.find(record.string() + ": "), std::string::npos)
            << window.boxes[0].second;
        EXPECT_NE(window.boxes[0].second.find(c.said), std::string::npos) << window.boxes[0].second;
        EXPECT_EQ(fs::symlink_status(record).type(), type);
    }
}

}  // namespace
}  // namespace ondrel::engine
