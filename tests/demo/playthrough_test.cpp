// Plays the demo from the menu to its end with the headless player and checks each milestone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ondrel/png_image.h"
#include "ondrel/record_file.h"
#include "program_paths.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// SetUpTestSuite runs the tool and the engine once for the whole suite. Every test then only reads
// the JSON dumps and PNG screenshots that this one run left in dir_, so no test depends on another
// test's order.
class Playthrough : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The process id in the folder name keeps concurrent runs apart. remove_all clears
        // whatever an earlier run with the same id left behind.
        dir_ = fs::temp_directory_path() / ("ondrel-playthrough-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "saves");
        // Every command starts in dir_, so demo.adg, saves, playthrough.txt and the dumps all
        // resolve there. The path is single-quoted so that spaces in it do not split the shell
        // command.
        const std::string cd = "cd '" + dir_.string() + "' && ";
        // A failing make-demo returns from the setup at once, so the engine never runs and exit_
        // keeps its -1.
        ASSERT_EQ(std::system((cd + ondrel::test::kToolPath + " make-demo demo.adg").c_str()), 0);
        // Its dumps and screenshots land beside the input file.
        fs::copy_file(fs::path(ondrel::test::kSourceDir) / "tests/demo/playthrough.txt",
                      dir_ / "playthrough.txt");
        // The fixed seed and the 2000-tick cap keep the run repeatable. Its stderr goes to a file
        // in dir_ and not into the test log.
        const std::string play = cd + ondrel::test::kEnginePath +
                                 " --headless --seed 7 --ticks 2000 --saves saves"
                                 " --input playthrough.txt demo.adg 2>stderr.txt";
        // WEXITSTATUS takes the program's own exit code out of the status that system() returns.
        // Only EndsByQuittingFromTheMenu looks at it.
        exit_ = WEXITSTATUS(std::system(play.c_str()));
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    // A missing dump records a non-fatal failure that names the file and returns an empty object.
    // The test then goes on with failed checks instead of an exception from parse.
    static json Dump(const std::string& name) {
        std::ifstream in(dir_ / name);
        EXPECT_TRUE(in) << name;
        return in ? json::parse(in) : json::object();
    }
    // This is a linear search by name, and the first room with a matching name wins. The result is
    // a reference into d, so d must outlive it; each test keeps its dump in a local for that
    // reason.
    static const json& Room(const json& d, const std::string& name) {
        for (const auto& r : d["rooms"])
            if (r["name"] == name) return r;
        // The fallback is static so that the returned reference stays valid after the call. The
        // failure is non-fatal, so the test goes on and reports each later mismatch.
        static const json none = json::object();
        ADD_FAILURE() << "no room " << name;
        return none;
    }
    static const json& Instance(const json& room, const std::string& name) {
        for (const auto& o : room["objects"])
            if (o["name"] == name) return o;
        static const json none = json::object();
        ADD_FAILURE() << "no instance " << name;
        return none;
    }
    // Collects the objname of every inventory shell whose used field is exactly true, in the order
    // the dump lists them.
    static std::vector<std::string> Cells(const json& d) {
        std::vector<std::string> out;
        for (const auto& c : d["inv"]["shells"])
            if (c["used"] == true) out.push_back(c["objname"]);
        return out;
    }
    // Reads the screenshot's bytes from dir_ and decodes them as a PNG.
    static ondrel::Image Shot(const std::string& name) {
        return ondrel::DecodePng(ondrel::ReadFileBytes((dir_ / name).string()), name);
    }

    // Both fields are shared by all tests. exit_ stays -1 unless the engine was actually run.
    static inline fs::path dir_;
    static inline int exit_ = -1;
};

const std::vector<std::string> kEmptyCells(6, "");

// Starts from six blank cells and fills the given indices, which must lie in 0..5. For example,
// {{1, "hook"}} gives {"", "hook", "", "", "", ""}.
std::vector<std::string> CellsWith(std::initializer_list<std::pair<int, const char*>> held) {
    std::vector<std::string> cells = kEmptyCells;
    for (auto [i, name] : held) cells[i] = name;
    return cells;
}

// A zero exit with the final frame below the 2000-tick cap means the run ended by quitting, not by
// running out of ticks.
TEST_F(Playthrough, EndsByQuittingFromTheMenu) {
    EXPECT_EQ(exit_, 0);
    json last = Dump("translated.json");
    EXPECT_LT(last["frame"].get<int>(), 2000);
}

TEST_F(Playthrough, PicksUpStoresAndCombinesSubjects) {
    json picked = Dump("picked.json");
    EXPECT_EQ(picked["curroom"], "garden");
    EXPECT_EQ(picked["holdingsubj"], "stone");
    const json& hero = Instance(Room(picked, "garden"), "hero");
    EXPECT_EQ(hero["x"], 300);  // it walked to the stone first
    EXPECT_EQ(hero["y"], 364);
    // Once picked up, the stone is no longer an instance in the garden.
    for (const auto& o : Room(picked, "garden")["objects"]) EXPECT_NE(o["name"], "stone");
    EXPECT_EQ(Cells(Dump("stored.json")), CellsWith({{0, "stone"}}));

    json rope = Dump("rope.json");
    EXPECT_EQ(rope["holdingsubj"], "rope");
    EXPECT_EQ(Instance(Room(rope, "hall"), "chest")["sprite"], "open.dxg");
    json hook = Dump("hook.json");
    // After the combination nothing is held, and the hook sits in cell 1.
    EXPECT_EQ(hook["holdingsubj"], "");
    EXPECT_EQ(Cells(hook), CellsWith({{1, "hook"}}));
}

TEST_F(Playthrough, WalksThroughRoomsWithMusicCarriedOver) {
    json hall = Dump("hall.json");
    EXPECT_EQ(hall["curroom"], "hall");
    EXPECT_EQ(hall["music"], "garden.mid");  // both rooms name the same file
    const json& hero = Instance(Room(hall, "hall"), "hero");
    EXPECT_EQ(hero["x"], 90);  // walked along the arrival path
    EXPECT_EQ(hero["sprite"], "standright.dxg");
    json back = Dump("garden-again.json");
    EXPECT_EQ(back["curroom"], "garden");
    EXPECT_EQ(Instance(Room(back, "garden"), "hero")["sprite"], "standdown.dxg");
    json cellar = Dump("cellar.json");
    EXPECT_EQ(cellar["curroom"], "cellar");
    EXPECT_EQ(cellar["music"], "cellar.mid");
    // The cellar has not faded out yet when the hero arrives; that happens later, in dark.json.
    EXPECT_EQ(cellar["fadedout"], false);
}

TEST_F(Playthrough, TalksThroughTheDialog) {
    json dialog = Dump("dialog.json");
    EXPECT_EQ(dialog["dialogshown"], true);
    EXPECT_EQ(dialog["dialog"], json({"Old man", "Hello!", "Where can I find a key?", "Goodbye"}));
    json talked = Dump("talked.json");
    EXPECT_EQ(talked["dlgresult"], 1);
    EXPECT_EQ(Instance(Room(talked, "hall"), "oldman")["numvars"][0], 1);
    // An empty event queue after the answer means the dialog's script ran to its end.
    EXPECT_TRUE(talked["eventqueue"].empty());

    json wrong = Dump("wrong.json");
    const std::string said = Instance(Room(wrong, "hall"), "hero")["curhint"];
    // Either refusal line is accepted.
    EXPECT_TRUE(said == "I can not use this" || said == "That does not work") << said;
}

TEST_F(Playthrough, AnimationHoldsItsScript) {
    json flicker = Dump("flicker.json");
    // ASSERT stops the test here, so the [0] indexing below is never reached when the queue has
    // the wrong size.
    ASSERT_EQ(flicker["eventqueue"].size(), 1u);
    EXPECT_EQ(flicker["eventqueue"][0]["actions"][0]["command"], "waitforanim");
    EXPECT_EQ(Instance(Room(flicker, "hall"), "lamp")["sprite"], "flicker.dxg");
    json done = Dump("flickered.json");
    EXPECT_TRUE(done["eventqueue"].empty());
    const json& lamp = Instance(Room(done, "hall"), "lamp");
    EXPECT_EQ(lamp["sprite"], "sprite.dxg");
    EXPECT_EQ(lamp["curhint"], "The lamp flickers.");
}

TEST_F(Playthrough, UsesTheKeyAndWins) {
    json saved = Dump("saved.json");
    EXPECT_EQ(Cells(saved), CellsWith({{0, "key"}}));
    EXPECT_TRUE(fs::exists(dir_ / "saves" / "slot0.sav"));
    bool splashed = false;
    // Passes if any recorded sound in the saved dump is named "splash".
    for (const auto& s : saved["sounds"]) splashed = splashed || s["name"] == "splash";
    EXPECT_TRUE(splashed);

    // The key turns the locked door into the open one, with a caption of its own.
    json opened = Dump("opened.json");
    const json& door = Instance(Room(opened, "hall"), "opendoor");
    EXPECT_EQ(door["sprite"], "sprite.dxg");
    EXPECT_EQ(door["curhint"], "An open door");
    EXPECT_EQ(Dump("dark.json")["fadedout"], true);

    json won = Dump("won.json");
    EXPECT_EQ(Instance(Room(won, "cellar"), "hero")["curhint"], "The treasure!#You won the game.");
    EXPECT_EQ(won["hero"]["hp"], 75);
    json menu = Dump("menu.json");
    EXPECT_EQ(menu["curroom"], "menu");
    // A null lastgameroom after the win means the menu no longer has a game to continue.
    EXPECT_TRUE(menu["lastgameroom"].is_null());
}

TEST_F(Playthrough, MenuSwitchesLanguageLoadsAndContinues) {
    json language = Dump("language.json");
    EXPECT_EQ(language["langindex"], 1);
    EXPECT_EQ(Instance(Room(language, "menu"), "btnnew")["sprite"], "de.dxg");
    json loaded = Dump("loaded.json");
    bool refused = false;
    // Looks for the message box that refused the action because no game was running.
    for (const auto& m : loaded["messages"])
        refused = refused || (m["caption"] == "Message" && m["text"] == "No game in progress");
    EXPECT_TRUE(refused);
    EXPECT_EQ(loaded["curroom"], "garden");
    EXPECT_EQ(Cells(loaded), CellsWith({{0, "key"}}));
    EXPECT_EQ(loaded["langindex"], 0);  // the saved game's language, and its pictures
    EXPECT_EQ(Instance(Room(loaded, "garden"), "savebtn")["sprite"], "sprite.dxg");
    EXPECT_EQ(Instance(Room(loaded, "menu"), "btnnew")["sprite"], "sprite.dxg");
    EXPECT_EQ(Dump("escaped.json")["curroom"], "menu");
    EXPECT_EQ(Dump("continued.json")["curroom"], "garden");

    json translated = Dump("translated.json");
    EXPECT_EQ(translated["langindex"], 1);
    EXPECT_EQ(translated["roomcaption"], "Der Garten");
    EXPECT_EQ(Instance(Room(translated, "garden"), "fountain")["curhint"], "Ein Brunnen");
    EXPECT_EQ(Instance(Room(translated, "garden"), "savebtn")["sprite"], "de.dxg");
}

TEST_F(Playthrough, ScreensShowPanelHeroAndDarkness) {
    const uint32_t panel = 0xFF322823;  // the panel's fill between its buttons and cells
    const uint32_t coat = 0xFF286EB4;   // the hero's coat
    ondrel::Image garden = Shot("garden.png");
    EXPECT_EQ(garden.at(130, 470), panel);
    int coatpixels = 0;
    // Counts coat-coloured pixels in a 40 by 65 box (x 280..319, y 300..364) ending at the hero's
    // spot. More than 100 of those 2600 pixels must match.
    for (int y = 300; y < 365; ++y)
        for (int x = 280; x < 320; ++x) coatpixels += garden.at(x, y) == coat;
    EXPECT_GT(coatpixels, 100);

    ondrel::Image dark = Shot("dark.png");
    EXPECT_EQ(dark.at(130, 470), panel);  // the panel stays during a fade
    // The loop samples every 37th row and 41st column above the panel, which gives 11 rows by 16
    // columns, or 176 samples. The mask drops alpha so only the colour must be black. ASSERT stops
    // at the first lit sample instead of reporting every one.
    for (int y = 0; y < 400; y += 37)
        for (int x = 0; x < 640; x += 41) ASSERT_EQ(dark.at(x, y) & 0xFFFFFF, 0u) << x << "," << y;
}

}  // namespace
