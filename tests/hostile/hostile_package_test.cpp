// Hostile packages given to the player (`engine --headless --ticks 1`) and to `ondrel-tool dump`
// and `check`. Each either refuses with exactly one line naming the file or entry, or goes on
// where the game is meant to go on.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <zlib.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "engine_process.h"
#include "game_builder.h"
#include "hostile_games.h"
#include "ondrel/package.h"
#include "ondrel/record_codec.h"
#include "ondrel/record_file.h"
#include "program_paths.h"
#include "test_support.h"
#include "zip_surgery.h"

namespace ondrel::engine {
namespace {

namespace fs = std::filesystem;
using test::GameBuilder;
using test::PngClaiming;
using test::SoundGame;

// A full objects.dat is the biggest entry a legitimate game needs read whole.
static_assert(kObjectSlots * kRecordSize<tobjrec> < kMaxEntryBytes);

enum class Expect {
    kRefused,         // exit status 1 (the tool) or non-zero (the player), one line naming it
    kGoesOn,          // exit status 0, nothing said
    kGoesOnReported,  // exit status 0, one line naming it
};

struct Case {
    std::string name;
    std::function<void(GameBuilder&)> build;     // changes to the game before it is written
    std::function<void(const fs::path&)> spoil;  // changes to the written package
    std::string named;                           // what the one line must name
    Expect engine, dump, check;
};

std::vector<uint8_t> Entry(const fs::path& adg, const std::string& name) {
    return Package(adg).ReadEntry(name);
}

void Replace(const fs::path& adg, const std::string& name, const std::vector<uint8_t>& bytes) {
    Package(adg).SaveBytes(bytes, name);
}

void PutU32(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// inv.dxg as one picture whose stored fields are then changed by `change`; the picture's name
// is "picture", so its length field lies at byte 33.
std::function<void(const fs::path&)> SpoilInventorySet(
    std::function<void(std::vector<uint8_t>&)> change) {
    return [change](const fs::path& adg) {
        std::vector<uint8_t> set = EncodePictureSet(test::OnePicture(64, 16, 0xFF808080u));
        change(set);
        Replace(adg, "inv.dxg", set);
    };
}

// inv.dxg holding one picture with these PNG bytes.
std::function<void(const fs::path&)> InventoryPng(std::function<std::vector<uint8_t>()> png) {
    return [png](const fs::path& adg) {
        PictureSet set = test::OnePicture(64, 16, 0xFF808080u);
        set.items[0].png = png();
        Replace(adg, "inv.dxg", EncodePictureSet(set));
    };
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The tool's complaints: what it wrote on stderr, else the debug check's first "Error: " line
// (an unreadable set also makes the check log that the set is empty).
std::vector<std::string> ToolProblems(const test::ProcessResult& r) {
    std::vector<std::string> problems = Lines(r.errors);
    if (!problems.empty()) return problems;
    for (const std::string& line : Lines(r.output))
        if (line.starts_with("Error: ")) return {line};
    return {};
}

void ExpectOutcome(const std::string& who, Expect expect, const Case& c, int status,
                   const std::vector<std::string>& problems) {
    SCOPED_TRACE(c.name + ", " + who);
    std::string said;
    for (const std::string& line : problems) said += line + "\n";
    switch (expect) {
        case Expect::kRefused:
            if (who == "engine")
                EXPECT_NE(status, 0);
            else
                EXPECT_EQ(status, 1);
            ASSERT_EQ(problems.size(), 1u) << said;
            EXPECT_NE(problems[0].find(c.named), std::string::npos) << said;
            break;
        case Expect::kGoesOn:
            EXPECT_EQ(status, 0) << said;
            EXPECT_TRUE(problems.empty()) << said;
            break;
        case Expect::kGoesOnReported:
            EXPECT_EQ(status, 0) << said;
            ASSERT_EQ(problems.size(), 1u) << said;
            EXPECT_NE(problems[0].find(c.named), std::string::npos) << said;
            break;
    }
}

class HostilePackage : public ::testing::Test {
  protected:
    // The programs' working folders go into the scratch folder, so that anything written past
    // them is found there.
    void SetUp() override {
        fs::create_directories(scratch_ / "tmp");
        setenv("TMPDIR", (scratch_ / "tmp").c_str(), 1);
    }
    void TearDown() override { unsetenv("TMPDIR"); }

    void Run(const Case& c) {
        GameBuilder g = SoundGame();
        if (c.build) c.build(g);
        const fs::path adg = scratch_ / "game.adg";
        g.Write(adg);
        if (c.spoil) c.spoil(adg);

        const fs::path run = scratch_ / "run";
        fs::create_directories(run);
        test::ProcessResult player = test::RunEngineProcess(
            {"--headless", "--ticks", "1", "--saves", (run / "saves").string(), adg.string()}, run);
        ExpectOutcome("engine", c.engine, c, player.status, Lines(player.errors));
        test::ProcessResult dump =
            test::RunProcess(ondrel::test::kToolPath, {"dump", adg.string()}, run);
        ExpectOutcome("dump", c.dump, c, dump.status, ToolProblems(dump));
        test::ProcessResult check =
            test::RunProcess(ondrel::test::kToolPath, {"check", adg.string()}, run);
        ExpectOutcome("check", c.check, c, check.status, ToolProblems(check));

        for (const fs::directory_entry& e : fs::recursive_directory_iterator(scratch_.path()))
            EXPECT_FALSE(e.path().filename().string().starts_with("escape"))
                << c.name << ": written outside the working folder: " << e.path();
        EXPECT_TRUE(fs::is_empty(scratch_ / "tmp")) << c.name << ": working folder left behind";
        fs::remove_all(run);
    }

    ondrel::test::ScratchFolder scratch_;
};

// An object in the first room whose script runs `command` on slot 1 when Space is pressed.
void AddSlotKey(GameBuilder& g, const std::string& command) {
    tobjrec& lever = g.AddObject("lever");
    lever.events.Edit(0).event = "onkey";
    lever.events.Edit(0).num1 = 0;
    lever.events.Edit(0).actions.Edit(0) = {.command = command, .num1 = 1};
    GameBuilder::Place(g.rooms[0], "lever", 10, 10);
}

TEST_F(HostilePackage, EntryNamesThatLeaveTheWorkingFolder) {
    auto music = [](const std::string& entry) {
        return [entry](const fs::path& adg) { Replace(adg, entry, test::OneNoteMidi()); };
    };
    const std::vector<Case> cases = {
        {"parent folders", nullptr, music("music\\../../escape.mid"), "music\\../../escape.mid",
         Expect::kRefused, Expect::kGoesOn, Expect::kRefused},
        {"the parent folder itself", nullptr, music("music\\.."), "music\\..", Expect::kRefused,
         Expect::kGoesOn, Expect::kRefused},
        {"an absolute path", nullptr, music("music\\/tmp/escape.mid"), "music\\/tmp/escape.mid",
         Expect::kRefused, Expect::kGoesOn, Expect::kRefused},
    };
    for (const Case& c : cases) Run(c);
}

TEST_F(HostilePackage, RecordFilesOfTheWrongLength) {
    auto grow = [](const std::string& entry, int bytes) {
        return [entry, bytes](const fs::path& adg) {
            std::vector<uint8_t> b = Entry(adg, entry);
            b.resize(b.size() + bytes, 7);
            Replace(adg, entry, b);
        };
    };
    const std::vector<Case> cases = {
        {"objects.dat a byte long", nullptr, grow("objects.dat", 1), "objects.dat",
         Expect::kRefused, Expect::kRefused, Expect::kRefused},
        {"rooms.dat a byte short", nullptr, grow("rooms.dat", -1), "rooms.dat", Expect::kRefused,
         Expect::kRefused, Expect::kRefused},
        // The player reads the first record only; the tools read it so and warn of the rest.
        {"prefs.dat a byte long", nullptr, grow("prefs.dat", 1), "prefs.dat: 565 bytes",
         Expect::kGoesOn, Expect::kGoesOnReported, Expect::kGoesOn},
        {"prefs.dat of two records", nullptr,
         grow("prefs.dat", static_cast<int>(kRecordSize<tprefsrec>)), "prefs.dat: 1128 bytes",
         Expect::kGoesOn, Expect::kGoesOnReported, Expect::kGoesOn},
        {"inv.dat of two records", nullptr, grow("inv.dat", static_cast<int>(kRecordSize<tinvrec>)),
         "inv.dat: 3880 bytes", Expect::kGoesOn, Expect::kGoesOnReported, Expect::kGoesOn},
        {"prefs.dat a byte short", nullptr, grow("prefs.dat", -1), "prefs.dat", Expect::kRefused,
         Expect::kRefused, Expect::kRefused},
        {"inv.dat empty", nullptr, grow("inv.dat", -static_cast<int>(kRecordSize<tinvrec>)),
         "inv.dat", Expect::kRefused, Expect::kRefused, Expect::kRefused},
    };
    for (const Case& c : cases) Run(c);
}

// The player opens no window of a size outside 2 to 4096; the linter, and so the check, says so
// in the player's words.
TEST_F(HostilePackage, WindowSizesThePlayerRefuses) {
    auto size = [](int32_t width, int32_t height) {
        return [width, height](GameBuilder& g) {
            g.prefs.width = width;
            g.prefs.height = height;
        };
    };
    const std::vector<Case> cases = {
        {"width -1", size(-1, 480), nullptr, "window size -1 x 480 is not usable", Expect::kRefused,
         Expect::kGoesOn, Expect::kRefused},
        {"height 4097", size(640, 4097), nullptr, "window size 640 x 4097 is not usable",
         Expect::kRefused, Expect::kGoesOn, Expect::kRefused},
        {"1 x 1", size(1, 1), nullptr, "window size 1 x 1 is not usable", Expect::kRefused,
         Expect::kGoesOn, Expect::kRefused},
    };
    for (const Case& c : cases) Run(c);
}

TEST_F(HostilePackage, EntriesStoredTwiceUnderOneName) {
    // A second copy under a name of the same length, renamed in place to the first one's.
    auto twice = [](const std::string& entry, const std::string& other) {
        return [entry, other](const fs::path& adg) {
            Replace(adg, other, Entry(adg, entry));
            ondrel::test::RenameEntryInPlace(adg, other, entry);
        };
    };
    const std::vector<Case> cases = {
        {"objects.dat twice", nullptr, twice("objects.dat", "objects.daX"),
         "objects.dat: the entry is stored twice", Expect::kRefused, Expect::kRefused,
         Expect::kRefused},
        {"a sprite twice", nullptr, twice("objects\\hero\\hero.dxg", "objects\\hero\\hero.dxX"),
         "objects\\hero\\hero.dxg: the entry is stored twice", Expect::kRefused, Expect::kRefused,
         Expect::kRefused},
    };
    for (const Case& c : cases) Run(c);
}

TEST_F(HostilePackage, MoreRecordsThanSlots) {
    const std::vector<Case> cases = {
        {"31 cursors",
         [](GameBuilder& g) {
             for (std::size_t i = g.cursors.size(); i <= kCursorSlots; ++i)
                 g.cursors.emplace_back().name = "cursor" + std::to_string(i);
         },
         nullptr, "cursors.dat", Expect::kRefused, Expect::kRefused, Expect::kRefused},
        {"31 music entries",
         [](GameBuilder& g) {
             for (std::size_t i = 0; i <= kMusicSlots; ++i)
                 g.musics.push_back({"music" + std::to_string(i), "music.mid"});
         },
         nullptr, "music.dat", Expect::kRefused, Expect::kRefused, Expect::kRefused},
    };
    for (const Case& c : cases) Run(c);
}

TEST_F(HostilePackage, PictureSetsWhoseLengthsLie) {
    const std::vector<Case> cases = {
        {"more pictures than it holds", nullptr,
         SpoilInventorySet([](std::vector<uint8_t>& b) { PutU32(b, 8, 1000); }), "inv.dxg",
         Expect::kRefused, Expect::kGoesOn, Expect::kRefused},
        {"a picture longer than the set", nullptr,
         SpoilInventorySet([](std::vector<uint8_t>& b) { PutU32(b, 33, 0xFFFFFFF0u); }), "inv.dxg",
         Expect::kRefused, Expect::kGoesOn, Expect::kRefused},
        {"a picture shorter than its bytes", nullptr,
         SpoilInventorySet([](std::vector<uint8_t>& b) { PutU32(b, 33, 8); }), "inv.dxg",
         Expect::kRefused, Expect::kGoesOn, Expect::kRefused},
    };
    for (const Case& c : cases) Run(c);
}

// The dump does not decode pictures; the debug check refuses what the player would, as the
// linter finds it.
TEST_F(HostilePackage, PicturesThatFailToDecode) {
    const std::vector<Case> cases = {
        {"not a PNG", nullptr, InventoryPng([] { return ondrel::test::Bytes("GIF89a"); }),
         "inv.dxg", Expect::kRefused, Expect::kGoesOn, Expect::kRefused},
        {"a PNG cut in half", nullptr, InventoryPng([] {
             std::vector<uint8_t> png = EncodePng(test::SolidImage(64, 16, 0xFF808080u));
             png.resize(png.size() / 2);
             return png;
         }),
         "inv.dxg", Expect::kRefused, Expect::kGoesOn, Expect::kRefused},
        {"more pixels than a picture may have", nullptr,
         InventoryPng([] { return PngClaiming(16384, 16384); }), "inv.dxg", Expect::kRefused,
         Expect::kGoesOn, Expect::kRefused},
        {"too little data for its pixels", nullptr,
         InventoryPng([] { return PngClaiming(4096, 4096); }), "inv.dxg", Expect::kRefused,
         Expect::kGoesOn, Expect::kRefused},
        {"pictures that add up past the bound", nullptr,
         [](const fs::path& adg) {
             // Each is allowed alone; five of them are more than one picture may have.
             PictureSet set;
             set.items.assign(5, test::SolidPicture(4096, 2048, 0xFF808080u));
             Replace(adg, "inv.dxg", EncodePictureSet(set));
         },
         "inv.dxg", Expect::kRefused, Expect::kGoesOn, Expect::kRefused},
    };
    for (const Case& c : cases) Run(c);
}

TEST_F(HostilePackage, EntriesThatInflatePastTheLimit) {
    const std::vector<Case> cases = {
        {"objects.dat past the limit", nullptr,
         [](const fs::path& adg) {
             ondrel::test::AddZeroEntry(adg, "objects.dat", kMaxEntryBytes + 1);
         },
         "objects.dat", Expect::kRefused, Expect::kRefused, Expect::kRefused},
        {"objects.dat past its declared size", nullptr,
         [](const fs::path& adg) {
             ondrel::test::AddZeroEntry(adg, "objects.dat", 64 * kRecordSize<tobjrec>);
             ondrel::test::SetDeclaredSize(adg, "objects.dat", kRecordSize<tobjrec>);
         },
         "objects.dat", Expect::kRefused, Expect::kRefused, Expect::kRefused},
    };
    for (const Case& c : cases) Run(c);
}

TEST_F(HostilePackage, MusicFileNamesWithAFolderPart) {
    auto music = [](const std::string& filename) {
        return [filename](GameBuilder& g) {
            g.musics.push_back({"theme", filename});
            g.rooms[0].music = "theme";
            g.AddFile("music\\theme.mid", test::OneNoteMidi());
        };
    };
    const std::vector<Case> cases = {
        // The check refuses the file name that matches no entry, as the linter does.
        {"parent folder", music("../escape.mid"), nullptr, "theme", Expect::kGoesOnReported,
         Expect::kGoesOn, Expect::kRefused},
        {"backslash folder", music("sub\\theme.mid"), nullptr, "theme", Expect::kGoesOnReported,
         Expect::kGoesOn, Expect::kRefused},
    };
    for (const Case& c : cases) Run(c);
}

// Packages made by other zip tools: Latin-1 entry names without the UTF-8 flag, Latin-1 text in
// the records. Both are read as stored and shown.
TEST_F(HostilePackage, Latin1NamesAndText) {
    const std::string file = "caf\xe9.mid";
    const std::vector<Case> cases = {
        {"a music entry named in Latin-1",
         [&](GameBuilder& g) {
             g.musics.push_back({"theme", file});
             g.rooms[0].music = "theme";
         },
         [&](const fs::path& adg) {
             ondrel::test::AddEntryNamedRaw(adg, "music\\" + file, test::OneNoteMidi());
         },
         "", Expect::kGoesOn, Expect::kGoesOn, Expect::kGoesOn},
        {"a caption in Latin-1",
         [](GameBuilder& g) {
             g.rooms[0].caption =
                 "Die K\xfc"
                 "che";
         },
         nullptr, "", Expect::kGoesOn, Expect::kGoesOn, Expect::kGoesOn},
    };
    for (const Case& c : cases) Run(c);
    // What the player lists, it opens.
    GameBuilder g = SoundGame();
    const fs::path adg = scratch_ / "game.adg";
    g.Write(adg);
    ondrel::test::AddEntryNamedRaw(adg, "music\\" + file, test::OneNoteMidi());
    const test::ProcessResult list =
        test::RunProcess(ondrel::test::kToolPath, {"ls", adg.string()}, scratch_.path());
    EXPECT_NE(list.output.find("music\\" + file + "\n"), std::string::npos) << list.output;
    const test::ProcessResult get = test::RunProcess(
        ondrel::test::kToolPath, {"get", adg.string(), "music\\" + file}, scratch_.path());
    EXPECT_EQ(get.status, 0) << get.errors;
    const std::vector<uint8_t> midi = test::OneNoteMidi();
    EXPECT_TRUE(get.output == std::string(midi.begin(), midi.end()));
}

TEST_F(HostilePackage, SavedGameOfAnotherGameIsRefusedAndTheGameGoesOn) {
    const fs::path saves = scratch_ / "saves", input = scratch_ / "input.txt";
    std::ofstream(input) << "2 key space\n";
    auto play = [&](const GameBuilder& g, const std::string& name) {
        const fs::path adg = scratch_ / name;
        g.Write(adg);
        return test::RunEngineProcess({"--headless", "--ticks", "5", "--input", input.string(),
                                       "--saves", saves.string(), adg.string()},
                                      scratch_.path());
    };
    GameBuilder first = SoundGame();
    AddSlotKey(first, "savegame");
    test::ProcessResult saved = play(first, "first.adg");
    ASSERT_EQ(saved.status, 0) << saved.errors;
    ASSERT_TRUE(fs::exists(saves / "slot1.sav"));

    GameBuilder second = SoundGame();
    second.AddRoom("cellar");
    AddSlotKey(second, "loadgame");
    test::ProcessResult loaded = play(second, "second.adg");
    EXPECT_EQ(loaded.status, 0);
    const std::vector<std::string> lines = Lines(loaded.errors);
    ASSERT_EQ(lines.size(), 1u) << loaded.errors;
    EXPECT_NE(lines[0].find("slot1.sav"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("savedrooms.dat"), std::string::npos) << lines[0];
}

// A game whose coordinates lie at the ends of 32 bits and whose sizes are the largest a record
// holds: placements, hotspots, hint points, the view offset, the panel, a zone, a path and a
// cell; a stone that covers the window at 32767 % and a hero whose room lets perspective make it
// as large as 32 bits go, walking on open ground.
// Space saves slot 1, Escape loads it, Enter enters the room again by the path.
GameBuilder ExtremeGame() {
    constexpr int32_t lo = INT32_MIN, hi = INT32_MAX;
    GameBuilder g = SoundGame();
    g.objects[0].perspective = true;
    g.objects[0].events.Edit(0) = {.event = "onkey", .num1 = 0};
    g.objects[0].events.Edit(0).actions.Edit(0) = {.command = "savegame", .num1 = 1};
    g.objects[0].events.Edit(1) = {.event = "onkey", .num1 = 2};
    g.objects[0].events.Edit(1).actions.Edit(0) = {.command = "loadgame", .num1 = 1};
    g.objects[0].events.Edit(2) = {.event = "onkey", .num1 = 1};
    g.objects[0].events.Edit(2).actions.Edit(0) = {
        .command = "changeroom", .str1 = "hall", .str2 = "in"};
    for (const char* name : {"stone", "far"}) {
        tobjrec& obj = g.AddObject(name, "subject");
        obj.sprite = obj.invsprite = "sprite.dxg";
        g.AddSprite(name, "sprite.dxg", 10, 10, 0xFF808080u);
        obj.events.Edit(0) = {.event = "onroomenter"};
        obj.events.Edit(0).actions.Edit(0) = {
            .command = "showhint", .str1 = "<self>", .text = "Here"};
        obj.events.Edit(0).actions.Edit(1) = {
            .command = "walkto", .str1 = "hero", .num1 = 50, .num2 = 50};
        obj.events.Edit(1) = {.event = "ontimer", .num2 = 25};
        obj.events.Edit(1).actions.Edit(0) = {.command = "changexy",
                                              .str1 = "<self>",
                                              .str2 = "<actual>",
                                              .str3 = "true",
                                              .num1 = 32767};
    }
    tobjrec& stone = g.objects[1];
    stone.hotspotx = stone.hotspoty = 5;
    stone.alpha = 128;
    tobjrec& far = g.objects[2];
    far.hotspotx = far.invhotspotx = lo;
    far.hotspoty = far.invhotspoty = hi;
    far.hintx = hi;
    far.hinty = lo;
    far.border = 32767;
    troomrec& hall = g.rooms[0];
    hall.maxsize = hi;
    hall.minsize = 32767;
    hall.walkmask = "mask.dxg";
    g.AddPictures("rooms\\hall\\mask.dxg",
                  test::MaskPictures(std::vector<std::string>(240, std::string(320, '.'))));
    GameBuilder::Place(hall, "stone", 320, 240, 32767);
    GameBuilder::Place(hall, "far", hi, lo, 32767);
    GameBuilder::Place(hall, "far", lo, hi, 1);
    hall.zones[0] =
        tzonerec{lo, lo, hi, hi, true, false, hi, lo, "arrow", "Everywhere", "", "hall", "in"};
    hall.paths[0] = tpathrec{"in", "<left>", hi, lo, lo, hi};
    g.inv.viewx = lo;
    g.inv.viewy = hi;
    g.inv.invx = hi;
    g.inv.invy = lo;
    g.inv.healthx = lo;
    g.inv.showstats = true;
    g.inv.shells[0] = {lo, lo, hi, hi, true, "stone"};
    return g;
}

// Every instance of every room of a slot moved to the ends of 32 bits at the largest scale.
void SpoilSlotInstances(const fs::path& slot) {
    std::vector<uint8_t> objs = Entry(slot, "roomobjs.dat");
    const std::size_t size = kRecordSize<tobjrec>;
    for (std::size_t at = 0; at + size <= objs.size(); at += size) {
        tobjrec inst = DecodeRecord<tobjrec>(std::span(objs).subspan(at, size));
        inst.x = inst.hotspoty = inst.hintx = INT32_MIN;
        inst.y = inst.hotspotx = inst.hinty = INT32_MAX;
        inst.scale = 32767;
        inst.hinttime = 32767;
        EncodeRecord(inst, std::span(objs).subspan(at, size));
    }
    Replace(slot, "roomobjs.dat", objs);
}

TEST_F(HostilePackage, CoordinatesAtTheEndsOf32BitsAndTheLargestSizesPlayOn) {
    const fs::path adg = scratch_ / "extreme.adg", saves = scratch_ / "saves";
    ExtremeGame().Write(adg);
    const fs::path input = scratch_ / "input.txt";
    auto play = [&](const std::string& inputs) {
        std::ofstream(input) << inputs;
        return test::RunEngineProcess({"--headless", "--ticks", "12", "--input", input.string(),
                                       "--saves", saves.string(), adg.string()},
                                      scratch_.path());
    };
    test::ProcessResult r = play(
        "1 move 0 0\n2 key space\n3 click 320 240\n4 move 639 479\n5 key escape\n"
        "6 rclick 5 5\n7 key enter\n8 click 1 1\n");
    EXPECT_EQ(r.status, 0) << r.errors;
    ASSERT_TRUE(fs::exists(saves / "slot1.sav")) << r.errors;

    SpoilSlotInstances(saves / "slot1.sav");
    r = play("1 key escape\n3 move 320 240\n5 click 320 240\n7 rclick 2 2\n");
    EXPECT_EQ(r.status, 0) << r.errors;
}

}  // namespace
}  // namespace ondrel::engine
