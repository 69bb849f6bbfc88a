// Saving into slots and loading back: what a slot holds, what comes back, and the slots that are
// refused without changing the running game.

#include <gtest/gtest.h>

#include <fstream>

#include "file_size_limit.h"
#include "flow/saves/saved_game.h"
#include "ondrel/package.h"
#include "ondrel/record_file.h"
#include "runs/headless/state_dump.h"
#include "script_game.h"

namespace ondrel::engine {
namespace {

using test::GameBuilder;
using test::ScriptGame;

// "hall" with the hero, a lamp and a box; "attic" with a box; "menu" is not a game room. The lamp
// is a subject with an inventory picture.
GameBuilder SaveGameBuilder() {
    GameBuilder g;
    g.prefs.mainchar = "hero";
    g.AddObject("hero", "character");
    tobjrec& lamp = g.AddObject("lamp", "subject");
    lamp.invsprite = "inv.dxg";
    lamp.hint = "Lamp";
    g.AddSprite("lamp", "inv.dxg", 6, 6, 0xFFFFFF00u);
    g.AddObject("box");
    troomrec& hall = g.AddRoom("hall");
    GameBuilder::Place(hall, "hero", 100, 300);
    GameBuilder::Place(hall, "lamp", 200, 200);
    GameBuilder::Place(hall, "box", 250, 200);
    GameBuilder::Place(g.AddRoom("attic"), "box", 10, 20);
    g.AddRoom("menu", false);
    // Cell 0 is empty and cell 1 holds the lamp, so a load must restore both kinds.
    g.inv.shells[0] = {0, 400, 40, 440, true, ""};
    g.inv.shells[1] = {40, 400, 80, 440, true, "lamp"};
    // Gives the lamp's hint a second-language text, which setlanguage 1 switches to.
    g.languages.push_back("text=\"Lamp\" lang1=\"Lampe\"");
    return g;
}

// What a load must bring back: rooms with their instances, cells, stats and language.
nlohmann::json Saved(const EngineState& s) {
    // Keeps only what a load restores; held subject, room and dialog flag are checked apart.
    nlohmann::json d = DumpState(s);
    return {{"rooms", d["rooms"]},         {"inv", d["inv"]},     {"hp", s.hero.hp},
            {"strength", s.hero.strength}, {"luck", s.hero.luck}, {"defense", s.hero.defense},
            {"langindex", s.langindex}};
}

TEST(SavedGame, LoadBringsBackWhatWasSavedAndContinuesInTheLastGameRoom) {
    ScriptGame game(SaveGameBuilder());
    EngineState& s = game.state;
    s.hero.strength = 3;
    s.hero.luck = -4;
    s.hero.defense = 5;
    // Changes reach another room, instance variables, a hint, an added instance, hp and language
    // before saving, all to be restored.
    game.Queue({{.command = "changexy", .str1 = "box", .str2 = "attic", .num1 = 33, .num2 = 44},
                {.command = "changevar", .str1 = "lamp", .str2 = "hall", .text = "-7"},
                {.command = "changevar", .str1 = "box", .str2 = "hall", .text = "open", .num1 = 6},
                {.command = "showhint", .str1 = "box", .text = "Heavy"},
                {.command = "addobj", .str1 = "lamp", .str2 = "attic", .str4 = "room"},
                {.command = "sethp", .num1 = 77},
                {.command = "setlanguage", .num1 = 1},
                {.command = "changeroom", .str1 = "menu"},
                {.command = "savegame", .num1 = 12}});
    // Entering the menu moves this into savedsubj, which the save keeps.
    s.holdingsubj = "lamp";  // put aside by entering the menu
    game.Step();
    ASSERT_TRUE(std::filesystem::exists(s.savesfolder / "slot12.sav"));
    const nlohmann::json saved = Saved(s);

    // Each saved change is overwritten differently, so any part a load misses shows as a
    // difference.
    game.Queue({{.command = "backtogame"},
                {.command = "changexy", .str1 = "box", .str2 = "attic", .num1 = 1, .num2 = 1},
                {.command = "deleteobj", .str1 = "box", .str2 = "hall"},
                {.command = "addobj", .str1 = "box", .str2 = "hall", .str4 = "room"},
                {.command = "changevar", .str1 = "lamp", .str2 = "hall", .text = "9"},
                {.command = "sethp", .num1 = 5},
                {.command = "setlanguage", .num1 = 0},
                {.command = "delholdingsubj"},
                {.command = "changeroom", .str1 = "attic"}});
    game.Step();
    // State changed directly, without commands, must also be replaced by the load.
    s.inv.shells[1].objname.clear();
    s.inv.shells[0].objname = "box";
    s.hero.strength = s.hero.luck = s.hero.defense = 0;
    s.savedsubj.clear();
    s.dialogshown = true;
    // Guards that the game really differs from the save before loading.
    ASSERT_NE(Saved(s), saved);

    game.Queue({{.command = "loadgame", .num1 = 12}});
    game.Step();
    EXPECT_TRUE(s.messages.empty());
    const nlohmann::json loaded = Saved(s);
    EXPECT_EQ(loaded, saved) << nlohmann::json::diff(saved, loaded).dump();
    // The load continues in hall, the last game room before the menu where it saved, not in attic
    // where it loaded.
    EXPECT_EQ(s.room().name, "hall");
    EXPECT_EQ(s.holdingsubj, "lamp");  // the subject put aside is held again
    EXPECT_FALSE(s.dialogshown);
}

TEST(SavedGame, SlotHoldsItsEntriesLaidOutPerRoom) {
    ScriptGame game(SaveGameBuilder());
    EngineState& s = game.state;
    game.loaded.platform.surface = test::SolidImage(640, 480, 0xFF102030u);
    game.Queue(
        {{.command = "savelastgs", .num1 = 16, .num2 = 12}, {.command = "savegame", .num1 = 0}});
    game.Step();
    Package slot(s.savesfolder / "slot0.sav");
    std::vector<std::string> names = slot.EntryNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"additional.dat", "objcounts.txt", "roomobjs.dat",
                                        "savedinv.dat", "savedrooms.dat", "screenshot.dxg"}));
    // One count per room, summing to the 6 instances below.
    EXPECT_EQ(slot.LoadStrings("objcounts.txt"), (Lines{"3", "2", "1"}));
    // Instances are fixed records of 94752 bytes and rooms of 2796 bytes, so sizes follow the
    // counts.
    EXPECT_EQ(slot.ReadEntry("roomobjs.dat").size(), 6u * 94752u);
    EXPECT_EQ(slot.ReadEntry("savedrooms.dat").size(), 3u * 2796u);
    EXPECT_EQ(slot.ReadEntry("savedinv.dat").size(), 1940u);
    const std::vector<uint8_t> objcounts = slot.ReadEntry("objcounts.txt");
    // The counts are written with CR LF line ends.
    EXPECT_EQ(std::string(objcounts.begin(), objcounts.end()), "3\r\n2\r\n1\r\n");
    const PictureSet shot = slot.LoadPictures("screenshot.dxg");
    ASSERT_EQ(shot.items.size(), 1u);
    const Image thumb = DecodePng(shot.items[0].png, "thumbnail");
    EXPECT_EQ(thumb.width, 16);
    EXPECT_EQ(thumb.height, 12);
    // The thumbnail's last pixel keeps the surface colour.
    EXPECT_EQ(thumb.at(15, 11), 0xFF102030u);
    const std::vector<uint8_t> additional = slot.ReadEntry("additional.dat");
    // The entry starts with the last game room's name, after a byte equal to its length 4.
    EXPECT_EQ(std::string(additional.begin(), additional.begin() + 5), "\x04hall");
}

TEST(SavedGame, SecondSaveReplacesTheSlotAndAFailedSaveLeavesItWhole) {
    ScriptGame game(SaveGameBuilder());
    EngineState& s = game.state;
    game.Queue({{.command = "sethp", .num1 = 1}, {.command = "savegame", .num1 = 4}});
    // Both saves run in one step; the second replaces the first.
    game.Queue({{.command = "sethp", .num1 = 2}, {.command = "savegame", .num1 = 4}});
    game.Step();
    const std::filesystem::path file = s.savesfolder / "slot4.sav";
    // Byte 62 reads 2, the hp set before the second save.
    EXPECT_EQ(Package(file).ReadEntry("additional.dat")[62], 2);

    // A full disk: the message names the slot and says why, the slot keeps the last save and
    // nothing is left beside it.
    const std::vector<uint8_t> before = ReadFileBytes(file.string());
    game.Queue({{.command = "sethp", .num1 = 3}, {.command = "savegame", .num1 = 4}});
    {
        // Caps file size at 100 bytes inside this block only, so the save's write fails with "File
        // too large".
        ondrel::test::FileSizeLimit full(100);
        game.Step();
    }
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_EQ(s.messages[0].caption, "Saved game");
    EXPECT_NE(s.messages[0].text.find(file.string() + ": "), std::string::npos)
        << s.messages[0].text;
    EXPECT_NE(s.messages[0].text.find("File too large"), std::string::npos) << s.messages[0].text;
    // The failed save leaves the slot byte for byte as the last good one.
    EXPECT_EQ(ReadFileBytes(file.string()), before);
    // No dot-named leftover stays in the saves folder.
    for (const auto& entry : std::filesystem::directory_iterator(s.savesfolder))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
}

TEST(SavedGame, SlotThatWasNeverWrittenLoadsNothing) {
    ScriptGame game(SaveGameBuilder());
    EngineState& s = game.state;
    const nlohmann::json before = Saved(s);
    // An unwritten slot yields neither message nor change.
    LoadGame(s, 7);
    EXPECT_TRUE(s.messages.empty());
    EXPECT_EQ(Saved(s), before);
}

TEST(SavedGame, SlotsThatDoNotFitThisGameAreRefusedWholly) {
    struct Case {
        const char* name;
        std::string entry;
        std::function<void(Package&, std::vector<uint8_t>&)> damage;
        const char* expected;  // part of the message
    };
    // replace writes the damaged bytes back under the entry's name; text replaces objcounts.txt
    // with the given content.
    auto replace = [](const char* entry) {
        return [entry](Package& p, std::vector<uint8_t>& bytes) { p.SaveBytes(bytes, entry); };
    };
    auto text = [](const char* content) {
        return [content](Package& p, std::vector<uint8_t>&) {
            p.SaveBytes(std::vector<uint8_t>(content, content + strlen(content)), "objcounts.txt");
        };
    };
    const std::vector<Case> cases = {
        {"another room name", "savedrooms.dat",
         [&](Package& p, std::vector<uint8_t>& b) {
             // Alters the second byte of room 1's record, so its name reads "Attic" and no longer
             // matches.
             b[2796 + 1] = 'A';
             replace("savedrooms.dat")(p, b);
         },
         "room 1 is \"Attic\""},
        {"fewer rooms", "savedrooms.dat",
         [&](Package& p, std::vector<uint8_t>& b) {
             // Two room records for three rooms.
             b.resize(2 * 2796);
             replace("savedrooms.dat")(p, b);
         },
         "holds 2 rooms, this game has 3"},
        {"truncated rooms", "savedrooms.dat",
         [&](Package& p, std::vector<uint8_t>& b) {
             // 3 x 2796 - 1 = 8387 bytes, not a whole number of records.
             b.pop_back();
             replace("savedrooms.dat")(p, b);
         },
         "savedrooms.dat: 8387 bytes"},
        {"truncated instances", "roomobjs.dat",
         [&](Package& p, std::vector<uint8_t>& b) {
             // Half an instance record cut off.
             b.resize(b.size() - 94752 / 2);
             replace("roomobjs.dat")(p, b);
         },
         "roomobjs.dat"},
        {"instances left over", "roomobjs.dat",
         [&](Package& p, std::vector<uint8_t>& b) {
             // One whole extra record: 7 instances where the counts sum to 6.
             b.resize(b.size() + 94752);
             replace("roomobjs.dat")(p, b);
         },
         "holds 7 instances, 6 are counted"},
        {"count beyond the instances", "", text("3\r\n2\r\n9\r\n"), "line 3 \"9\""},
        {"count not a number", "", text("3\r\ntwo\r\n1\r\n"), "line 2 \"two\""},
        {"negative count", "", text("3\r\n-2\r\n1\r\n"), "line 2 \"-2\""},
        {"a line missing", "", text("3\r\n2\r\n"), "2 lines for 3 rooms"},
        {"short inventory", "savedinv.dat",
         [&](Package& p, std::vector<uint8_t>& b) {
             // 100 bytes instead of the 1940 an inventory takes.
             b.resize(100);
             replace("savedinv.dat")(p, b);
         },
         "savedinv.dat: 100 bytes"},
        {"long additional", "additional.dat",
         [&](Package& p, std::vector<uint8_t>& b) {
             // One byte past the 72 the entry holds.
             b.push_back(0);
             replace("additional.dat")(p, b);
         },
         "additional.dat: 73 bytes"},
        {"no room to continue in", "additional.dat",
         [&](Package& p, std::vector<uint8_t>& b) {
             // A zero length leaves the room to continue in with an empty name.
             b[0] = 0;
             replace("additional.dat")(p, b);
         },
         "no room \"\""},
        {"entry missing", "",
         [](Package& p, std::vector<uint8_t>&) { p.DeleteEntries({"savedinv.dat"}); },
         "savedinv.dat: no such entry"},
    };
    for (const Case& c : cases) {
        ScriptGame game(SaveGameBuilder());
        EngineState& s = game.state;
        // Every case starts from a fresh, whole save in slot 1.
        SaveGame(s, 1);
        const std::filesystem::path file = s.savesfolder / "slot1.sav";
        {
            // Kept in its own block so the package is closed before the slot is loaded.
            Package slot(file);
            std::vector<uint8_t> bytes;
            // Cases with no entry get no bytes and build their damage from nothing.
            if (!c.entry.empty()) bytes = slot.ReadEntry(c.entry);
            c.damage(slot, bytes);
        }
        // The game moves on after saving, so a partial load would show in the comparison.
        game.Queue({{.command = "changexy", .str1 = "box", .str2 = "attic", .num1 = 5},
                    {.command = "sethp", .num1 = 6},
                    {.command = "changeroom", .str1 = "attic"}});
        game.Step();
        const nlohmann::json before = Saved(s);
        LoadGame(s, 1);
        ASSERT_EQ(s.messages.size(), 1u) << c.name;
        EXPECT_EQ(s.messages[0].caption, "Saved game") << c.name;
        EXPECT_NE(s.messages[0].text.find(file.string()), std::string::npos) << c.name;
        EXPECT_NE(s.messages[0].text.find(c.expected), std::string::npos)
            << c.name << ": " << s.messages[0].text;
        // A refused slot leaves the whole running game as it was, still in attic.
        EXPECT_EQ(Saved(s), before) << c.name;
        EXPECT_EQ(s.room().name, "attic") << c.name;
    }
}

TEST(SavedGame, FileThatIsNoArchiveIsRefused) {
    ScriptGame game(SaveGameBuilder());
    EngineState& s = game.state;
    // Plain text, not a package.
    std::ofstream(s.savesfolder / "slot3.sav") << "not a zip archive";
    LoadGame(s, 3);
    ASSERT_EQ(s.messages.size(), 1u);
    // The message names the slot's file.
    EXPECT_NE(s.messages[0].text.find("slot3.sav"), std::string::npos);
}

TEST(SavedGame, SetslotsprShowsTheSlotsScreenshotOpaque) {
    GameBuilder g = SaveGameBuilder();
    ScriptGame game(g);
    EngineState& s = game.state;
    game.loaded.platform.surface = test::SolidImage(640, 480, 0xFF000000u);
    // <self> resolves to the box running the queue; slot 9 was never saved.
    game.Queue({{.command = "savelastgs", .num1 = 8, .num2 = 6},
                {.command = "savegame", .num1 = 2},
                {.command = "setslotspr", .str1 = "<self>", .num1 = 2},
                {.command = "setslotspr", .str1 = "lamp", .num1 = 9}},
               "box");
    game.Step();
    // Index 2 is the box and 1 the lamp, by the order the objects were added.
    const PictureList& shown = s.spritesets[2][kSpriteSlot];
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].width, 8);
    EXPECT_FALSE(shown[0].transparent);
    // Black is not taken as transparent.
    EXPECT_EQ(shown[0].image.at(0, 0), 0xFF000000u);    // black stays visible
    EXPECT_TRUE(s.spritesets[1][kSpriteSlot].empty());  // slot 9 does not exist
}

}  // namespace
}  // namespace ondrel::engine
