// The player run as a process: start-up failures, state dumps, and what the screenshots show.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "engine_process.h"
#include "game_builder.h"
#include "ondrel/package.h"
#include "ondrel/record_codec.h"
#include "test_support.h"

namespace ondrel::engine {
namespace {

using test::GameBuilder;

// Colours are full-alpha ARGB, the form in which screenshot pixels are compared; kPurple is used
// only for the hero's sprite so its box can be found.
constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kGreen = 0xFF00FF00u;
constexpr uint32_t kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u, kPurple = 0xFF8000FFu;

// A hero standing in "hall"; the hall is the first room.
GameBuilder HallGame() {
    // Each test copies this builder and changes only what it checks. The hero is the main
    // character, placed in hall at (400, 160). "menu" is added with false, as a room that is not a
    // game room.
    GameBuilder g;
    g.prefs.mainchar = "hero";
    g.prefs.caption = "Hall game";
    tobjrec& hero = g.AddObject("hero", "character");
    hero.standright = "right.dxg";
    troomrec& hall = g.AddRoom("hall");
    hall.objects[0] = {"hero", 400, 160, 0, 100};
    g.AddRoom("menu", false);
    return g;
}

// Every test gets its own scratch folder. Game files, inputs, dumps, screenshots and the saves
// folder are named under it, and processes run with it as their working folder, so relative names
// in input scripts land there too.
class Headless : public ::testing::Test {
  protected:
    std::filesystem::path Path(const std::string& name) const { return scratch_ / name; }

    std::string WriteGame(const GameBuilder& g, const std::string& name = "game.adg") {
        const std::string path = Path(name).string();
        g.Write(path);
        return path;
    }

    test::ProcessResult Run(std::vector<std::string> args) {
        // The fixed options go first, so the caller's arguments follow with the game file last.
        // Screenshot passes --seed again after this 7, and RainFollowsTheSeed only passes if that
        // later seed is the one used.
        args.insert(args.begin(), {"--headless", "--seed", "7", "--saves", Path("saves").string()});
        return test::RunEngineProcess(args, scratch_.path());
    }

    // Runs `ticks` frames of the game and returns its screenshot.
    Image Screenshot(const GameBuilder& g, int ticks, const std::string& seed = "7") {
        const std::string shot = Path("shot" + seed + ".png").string();
        test::ProcessResult r = Run(
            {"--seed", seed, "--ticks", std::to_string(ticks), "--screenshot", shot, WriteGame(g)});
        // EXPECT is used rather than ASSERT because a helper that returns a value cannot use
        // gtest's fatal assertions.
        EXPECT_EQ(r.status, 0) << r.errors;
        return test::ReadScreenshot(shot);
    }

    ondrel::test::ScratchFolder scratch_;
};

TEST_F(Headless, FatalConditionsReportTheirCaptionAndText) {
    GameBuilder unplaced = HallGame();
    // An empty first placement in hall takes the hero out of the only game room, which the engine
    // reports as having no start room.
    unplaced.rooms[0].objects[0] = {};
    GameBuilder nomenu = HallGame();
    // The menu room names a room that does not exist, so the run fails on entering it.
    nomenu.prefs.menuroom = "attic";
    GameBuilder brokenbg = HallGame();
    // The background is named here, but its bytes are written below, after the package exists, as
    // text that is not a picture set.
    brokenbg.rooms[0].background = "bg.dxg";

    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string expected;
    };
    // This file is never written, so opening it is an I/O error that names the path.
    const std::string missing = Path("missing.adg").string();
    std::vector<Case> cases = {
        {"no game", {}, "Missing parameter: Usage : \"engine gamefile.adg\""},
        {"no package", {missing}, "I/O error: " + missing},
        {"no start room", {WriteGame(unplaced, "a.adg")}, "No game startroom found: \n"},
        {"no first room", {WriteGame(nomenu, "b.adg")}, "Error entering room: Room not found"},
    };
    for (const Case& c : cases) {
        test::ProcessResult r = Run(c.args);
        // Only a non-zero status is required, and the message may sit anywhere in the error
        // output.
        EXPECT_NE(r.status, 0) << c.name;
        EXPECT_NE(r.errors.find(c.expected), std::string::npos) << c.name << ": " << r.errors;
    }

    const std::string game = WriteGame(brokenbg);
    // The package is opened again after writing so a bad entry can replace the background; the
    // error must name that entry's path.
    Package(game).SaveBytes(ondrel::test::Bytes("not a picture set"), "rooms\\hall\\bg.dxg");
    test::ProcessResult r = Run({game});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.errors.find("rooms\\hall\\bg.dxg"), std::string::npos) << r.errors;
}

TEST_F(Headless, HelpListsEveryOptionAndVersionNamesThePlayerWithoutAGame) {
    // These runs go directly, without Run's options or a game: help must succeed alone and print
    // every option name to standard output.
    for (const char* help : {"--help", "-h"}) {
        test::ProcessResult r = test::RunEngineProcess({help}, scratch_.path());
        EXPECT_EQ(r.status, 0) << help << ": " << r.errors;
        for (const char* option :
             {"--headless", "--ticks", "--input", "--seed", "--saves", "--dump-state",
              "--screenshot", "--check", "--record", "--help", "--version"})
            EXPECT_NE(r.output.find(option), std::string::npos) << help << ": " << option;
    }
    test::ProcessResult r = test::RunEngineProcess({"--version"}, scratch_.path());
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.output, "Ondrel engine v 0.9\n");
}

// The run is far from its end when the signal comes; it ends at once, removing its working folder
// as a run that ends by itself does.
TEST_F(Headless, TermAndInterruptSignalsEndARunInOrder) {
    const std::string game = WriteGame(HallGame());
    for (int signo : {SIGTERM, SIGINT}) {
        // Each signal gets its own temporary folder, handed over as TMPDIR, so the engine's
        // working folder lands where it can be checked empty afterwards.
        const std::filesystem::path tmp = Path("tmp" + std::to_string(signo));
        const std::filesystem::path started = Path("started" + std::to_string(signo) + ".json");
        std::filesystem::create_directories(tmp);
        const std::string input = Path("input.txt").string();
        // A dump on frame 1 creates a file whose appearance shows the run is under way before the
        // signal is sent.
        std::ofstream(input) << "1 dump " << started.filename().string() << "\n";
        // TMPDIR is set only around the start, so the child inherits it and later runs from this
        // process do not.
        setenv("TMPDIR", tmp.c_str(), 1);
        // The tick count is so large that the run cannot end by itself before the signal arrives.
        const int pid = test::StartEngineProcess({"--headless", "--ticks", "100000000", "--input",
                                                  input, "--saves", Path("saves").string(), game});
        unsetenv("TMPDIR");
        ASSERT_GT(pid, 0);
        // This waits up to 600 times 50 ms, which is 30 seconds, for the first dump.
        for (int i = 0; i < 600 && !std::filesystem::exists(started); ++i) usleep(50000);
        ASSERT_TRUE(std::filesystem::exists(started)) << signo;
        kill(pid, signo);
        // The run is expected to exit with 128 plus the signal number.
        EXPECT_EQ(test::WaitForProcess(pid, 30), 128 + signo) << signo;
        EXPECT_TRUE(std::filesystem::is_empty(tmp)) << signo << ": working folder left behind";
    }
}

TEST_F(Headless, MalformedInputLineIsNamed) {
    const std::string input = Path("input.txt").string();
    std::ofstream(input) << "1 move 5 5\n2 click 5\n";
    test::ProcessResult r = Run({"--input", input, "--ticks", "3", WriteGame(HallGame())});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.errors.find(input + ": line 2: click needs X and Y"), std::string::npos)
        << r.errors;
}

TEST_F(Headless, DumpShowsTheLoadedGame) {
    GameBuilder g = HallGame();
    g.AddObject("table");
    g.inv.shells[3].used = true;
    g.inv.shells[3].objname = "key";
    // The size 120 given here appears in the dump as the table's scale.
    GameBuilder::Place(g.rooms[0], "table", 50, 60, 120);
    // In menu the table is the only placement, yet the dump still lists two slots there, the first
    // with no name.
    GameBuilder::Place(g.rooms[1], "table", 1, 2);
    g.rooms[0].zones[2].used = true;
    g.rooms[0].zones[2].caption = "Door";
    g.rooms[0].zones[3].used = true;
    g.rooms[0].zones[3].caption = "Caf\xE9";  // a Western single-byte text, not UTF-8
    const std::string input = Path("input.txt").string();
    // The line starting with # carries no command. The frame-2 dump is written with a relative
    // name, so it lands in the scratch folder.
    std::ofstream(input) << "# dump half way\n2 dump early.json\n";
    const std::string dump = Path("state.json").string();
    // --dump-state writes at the end of the run, so its frame is 3, after the frame-2 dump from
    // the input file.
    test::ProcessResult r =
        Run({"--ticks", "3", "--input", input, "--dump-state", dump, WriteGame(g)});
    ASSERT_EQ(r.status, 0) << r.errors;

    nlohmann::json early = test::ReadJson(Path("early.json"));
    EXPECT_EQ(early["frame"], 2);
    nlohmann::json s = test::ReadJson(dump);
    EXPECT_EQ(s["frame"], 3);
    EXPECT_EQ(s["curroom"], "hall");
    EXPECT_EQ(s["lastgameroom"], "hall");
    // -1 means nothing is under the mouse.
    EXPECT_EQ(s["hovered"], -1);
    EXPECT_EQ(s["hero"]["hp"], 100);
    EXPECT_EQ(s["hero"]["walking"], false);
    EXPECT_EQ(s["eventqueue"], nlohmann::json::array());
    EXPECT_EQ(s["messages"], nlohmann::json::array());
    EXPECT_EQ(s["music"], "");
    const nlohmann::json& hall = s["rooms"][0];
    ASSERT_EQ(hall["objects"].size(), 2u);
    EXPECT_EQ(hall["objects"][0]["name"], "hero");
    // The hero has only a standing sprite set, and that is the one the dump names.
    EXPECT_EQ(hall["objects"][0]["sprite"], "right.dxg");
    EXPECT_EQ(hall["objects"][1]["name"], "table");
    EXPECT_EQ(hall["objects"][1]["scale"], 120);
    EXPECT_EQ(hall["objects"][1]["numvars"], nlohmann::json::array({0, 0, 0, 0, 0}));
    EXPECT_EQ(hall["zones"][2]["showncaption"], "Door");
    EXPECT_EQ(hall["zones"][3]["showncaption"], "Caf\u00e9") << "shown as Windows-1252";
    const nlohmann::json& menu = s["rooms"][1];
    ASSERT_EQ(menu["objects"].size(), 2u);
    EXPECT_EQ(menu["objects"][0]["name"], "");
    EXPECT_EQ(s["inv"]["shells"].size(), 30u);
    EXPECT_EQ(s["inv"]["shells"][3]["objname"], "key");
    // The saves folder exists after the run even though nothing was saved.
    EXPECT_TRUE(std::filesystem::is_directory(Path("saves")));
}

TEST_F(Headless, FrameDrawsBackgroundAndObjectsByDepthScaleAndAlpha) {
    GameBuilder g = HallGame();
    g.inv.viewx = 10;
    g.inv.viewy = 20;
    g.rooms[0].background = "bg.dxg";
    // A 300 x 200 red background drawn at the view offset (10, 20) covers (10, 20) to (309, 219).
    g.AddPictures("rooms\\hall\\bg.dxg", test::OnePicture(300, 200, kRed));
    // The hero, by perspective 75 % at y 160 on a band from 50 % to 100 %.
    g.rooms[0].minsize = 50;
    // With perspective on, minsize 50 and y 160 give the hero 75 %. The 40 x 40 sprite becomes 30
    // x 30 and the hotspot (20, 40) becomes (15, 30), so at (400, 160) plus the view offset it
    // covers (395, 150) to (424, 179).
    g.objects[0].perspective = true;
    g.objects[0].hotspotx = 20;
    g.objects[0].hotspoty = 40;
    g.AddSprite("hero", "right.dxg", 40, 40, kPurple);
    // add creates an object with a w x h sprite of one colour, places it in hall at (x, y) with
    // size as its scale, and returns it for further changes. Every position checked below adds the
    // view offset (10, 20).
    auto add = [&](const std::string& name, int w, int h, uint32_t argb, int x, int y, int size) {
        tobjrec& o = g.AddObject(name);
        o.sprite = "s.dxg";
        g.AddSprite(name, "s.dxg", w, h, argb);
        GameBuilder::Place(g.rooms[0], name, x, y, size);
        return &g.objects.back();
    };
    // front at 200 % is 40 x 40 with its hotspot at (20, 20); at (110, 120) it covers (90, 100) to
    // (129, 139).
    tobjrec* front = add("front", 20, 20, kBlue, 100, 100, 200);
    front->hotspotx = front->hotspoty = 10;
    tobjrec* back = add("back", 20, 20, kGreen, 120, 100, 100);
    back->hotspotx = back->hotspoty = 10;
    // The larger depth draws back before front, so front covers their overlap from x 120 to 129.
    back->depth = 5;
    // Alpha 128 white over the red background gives red 255, with green and blue near 128.
    add("glass", 10, 10, kWhite, 200, 20, 100)->alpha = 128;
    add("hole", 10, 10, kBlack, 250, 20, 100);
    add("mask", 10, 10, kBlue, 260, 20, 100)->maskonly = true;

    Image shot = Screenshot(g, 2);
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    EXPECT_EQ(shot.at(5, 5), kBlack);  // outside the room view
    EXPECT_EQ(shot.at(10, 20), kRed);  // the background's corner at the view offset
    EXPECT_EQ(shot.at(309, 219), kRed);
    EXPECT_EQ(shot.at(310, 220), kBlack);
    // "front" at 200 %: hotspot (20, 20) at (110, 120), 40 x 40, drawn over "back".
    EXPECT_EQ(shot.at(90, 100), kBlue);
    EXPECT_EQ(shot.at(129, 139), kBlue);
    EXPECT_EQ(shot.at(89, 100), kRed);
    // "back", deeper, at 100 %: (120, 110) to (139, 129), under "front" where they overlap.
    EXPECT_EQ(shot.at(127, 115), kBlue);
    EXPECT_EQ(shot.at(130, 115), kGreen);
    EXPECT_EQ(shot.at(139, 129), kGreen);
    EXPECT_EQ(shot.at(140, 129), kRed);
    // Half-transparent white over red.
    const uint32_t glass = shot.at(215, 45);
    EXPECT_EQ(glass >> 16 & 0xFF, 0xFFu);
    EXPECT_NEAR(static_cast<int>(glass >> 8 & 0xFF), 128, 2);
    EXPECT_NEAR(static_cast<int>(glass & 0xFF), 128, 2);
    EXPECT_EQ(shot.at(265, 45), kRed);  // black is keyed out
    EXPECT_EQ(shot.at(275, 45), kRed);  // a mask-only sprite is not drawn
    // The hero: 30 x 30 with its hotspot (15, 30) at (410, 180).
    EXPECT_EQ(shot.at(395, 150), kPurple);
    EXPECT_EQ(shot.at(424, 179), kPurple);
    EXPECT_EQ(shot.at(425, 179), kBlack);
    EXPECT_EQ(shot.at(394, 150), kBlack);
}

TEST_F(Headless, SurfaceHasTheGamesSize) {
    // The screenshot takes its size from prefs.width and prefs.height, so each pair must come back
    // unchanged.
    for (auto [w, h] : {std::pair{800, 600}, std::pair{1024, 768}}) {
        GameBuilder g = HallGame();
        g.prefs.width = w;
        g.prefs.height = h;
        Image shot = Screenshot(g, 1);
        EXPECT_EQ(shot.width, w);
        EXPECT_EQ(shot.height, h);
    }
}

// prefs.dat and inv.dat are read as files of records: the game plays with their first records.
TEST_F(Headless, PrefsAndInventoryFilesOfTwoRecordsPlayWithTheirFirst) {
    GameBuilder g = HallGame();
    g.prefs.width = 320;
    g.prefs.height = 200;
    g.inv.shells[3].used = true;
    g.inv.shells[3].objname = "key";
    const std::string game = WriteGame(g);
    // The second records differ in size and in shell 3's object, so the screenshot and the dump
    // show which record was used.
    tprefsrec otherprefs = g.prefs;
    otherprefs.width = 640;
    otherprefs.height = 480;
    tinvrec otherinv = g.inv;
    otherinv.shells[3].objname = "lamp";
    // Joins two encoded records end to end, forming a file of two records.
    auto twice = [](std::vector<uint8_t> first, const std::vector<uint8_t>& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    };
    Package package(game);
    package.SaveBytes(twice(EncodeRecord(g.prefs), EncodeRecord(otherprefs)), "prefs.dat");
    package.SaveBytes(twice(EncodeRecord(g.inv), EncodeRecord(otherinv)), "inv.dat");

    const std::string shot = Path("shot.png").string(), dump = Path("state.json").string();
    test::ProcessResult r = Run({"--ticks", "3", "--screenshot", shot, "--dump-state", dump, game});
    ASSERT_EQ(r.status, 0) << r.errors;
    const Image image = test::ReadScreenshot(shot);
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(image.height, 200);
    const nlohmann::json s = test::ReadJson(dump);
    EXPECT_EQ(s["curroom"], "hall");
    EXPECT_EQ(s["inv"]["shells"][3]["objname"], "key");
}

TEST_F(Headless, RainFollowsTheSeed) {
    GameBuilder g = HallGame();
    g.rooms[0].weather = "Rain";
    // The two seed-1 runs must match pixel for pixel, and the seed-2 run must differ.
    Image a = Screenshot(g, 5, "1"), b = Screenshot(g, 5, "1"), c = Screenshot(g, 5, "2");
    EXPECT_EQ(a.pixels, b.pixels);
    EXPECT_NE(a.pixels, c.pixels);
    const auto gray = std::count(a.pixels.begin(), a.pixels.end(), 0xFF808080u);
    EXPECT_GT(gray, 100 * 10);  // a hundred streaks of 11 or 12 pixels, most on screen
}

TEST_F(Headless, DebugViewOpensOnTheFrameAfterItsKey) {
    GameBuilder g = HallGame();
    const std::string input = Path("input.txt").string();
    // The key and the frame-2 screenshot share frame 2, so the view must not show yet; it first
    // appears in the frame-3 screenshot.
    std::ofstream(input) << "2 key f10\n2 screenshot f2.png\n3 screenshot f3.png\n";
    test::ProcessResult r = Run({"--ticks", "3", "--input", input, WriteGame(g)});
    ASSERT_EQ(r.status, 0) << r.errors;
    // Counts white pixels in the top-left 160 x 40, where the debug view lists the rooms.
    auto whiteinlist = [](const Image& shot) {
        int n = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 160; ++x) n += shot.at(x, y) == kWhite;
        return n;
    };
    EXPECT_EQ(whiteinlist(test::ReadScreenshot(Path("f2.png"))), 0);
    EXPECT_GT(whiteinlist(test::ReadScreenshot(Path("f3.png"))), 20);  // "hall" and "menu"
}

TEST_F(Headless, CursorFollowsTheMouseFromTheFrameOfTheMoveAndZonesChooseIt) {
    GameBuilder g = HallGame();
    g.inv.viewx = 10;
    g.prefs.defcursor = "arrow";
    // The arrow record's hotspot is (2, 3), so for a mouse at (50, 60) the 6 x 6 arrow covers (48,
    // 57) to (53, 62).
    g.cursors.push_back({"arrow", 2, 3, 0, 0});
    g.cursors.push_back({"door", 0, 0, 0, 0});
    g.AddPictures("cursors\\arrow\\sprite.dxg", test::OnePicture(6, 6, kWhite));
    g.AddPictures("cursors\\door\\sprite.dxg", test::OnePicture(6, 6, kGreen));
    tzonerec& zone = g.rooms[0].zones[0];
    // The zone starts at x 100; with viewx 10 its edge on screen is 110. A mouse at x 110
    // therefore picks the door cursor, and one at x 109 falls back to the default arrow.
    zone = {100, 100, 200, 200, true, false, 0, 0, "door"};
    const std::string input = Path("input.txt").string();
    // Each move is followed on the same frame by its check, which must already see the move.
    std::ofstream(input) << "2 move 50 60\n2 screenshot f2.png\n3 move 110 100\n3 dump f3.json\n"
                            "4 move 109 100\n4 dump f4.json\n";
    test::ProcessResult r = Run({"--ticks", "4", "--input", input, WriteGame(g)});
    ASSERT_EQ(r.status, 0) << r.errors;
    Image f2 = test::ReadScreenshot(Path("f2.png"));
    EXPECT_EQ(f2.at(48, 57), kWhite);  // the mouse less the hotspot of the arrow's record
    EXPECT_EQ(f2.at(53, 62), kWhite);
    EXPECT_EQ(f2.at(47, 57), kBlack);
    EXPECT_EQ(test::ReadJson(Path("f3.json"))["curcursor"], "door");  // the zone, moved by viewx
    EXPECT_EQ(test::ReadJson(Path("f4.json"))["curcursor"], "arrow");
}

}  // namespace
}  // namespace ondrel::engine
