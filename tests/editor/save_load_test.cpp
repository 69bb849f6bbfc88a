/*
 * Checks that a game project survives being written to and read back from its package: what a
 * fresh game holds, the order of save progress reports, round trips of edited tables, which music
 * gets packed, what a save does when the disk fills, the unsaved flag, and the errors from bad
 * packages. Each test starts from the GameFolderTest fixture, whose SavedNewGame, NewGame and
 * PathOf build games inside folder_. It then saves with SaveGame and reopens the game with
 * LoadProject, or opens a raw Package to inspect its entries. The failure tests first damage or
 * remove entries through a Package whose scope ends before the load.
 */
#include <filesystem>
#include <fstream>

#include "file_size_limit.h"
#include "game_fixture.h"
#include "ondrel/errors.h"
#include "ondrel/record_codec.h"
#include "project/items.h"
#include "project/load_project.h"

namespace ondrel::editor {
namespace {

using testing::GameFolderTest;
namespace fs = std::filesystem;

// Adds nothing to GameFolderTest; it only gives the tests below their own suite name.
class SaveLoadTest : public GameFolderTest {};

// Writes the text as raw bytes. The stream is a temporary, so the file is closed by the end of the
// statement and ready for the save that follows.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST_F(SaveLoadTest, ANewGameHoldsEverythingThePlayerReads) {
    Project game = SavedNewGame();
    Package package(PathOf("game.adg"));
    // Every record, string, wave and picture entry of a new game must be present; the streamed
    // name shows which one is missing.
    for (const char* entry :
         {"objects.dat", "rooms.dat", "cursors.dat", "music.dat", "prefs.dat", "inv.dat",
          "languages.txt", "sounds.dxw", "inv.dxg", "dlg.dxg", "saving.dxg"})
        EXPECT_TRUE(package.HasEntry(entry)) << entry;
    // A new game has no objects, so its object record file is written empty.
    EXPECT_TRUE(package.ReadEntry("objects.dat").empty());
    EXPECT_EQ(package.ReadEntry("inv.dat").size(), 1940u);
    EXPECT_TRUE(package.LoadPictures("inv.dxg").items.empty());
    EXPECT_EQ(package.LoadStrings("languages.txt"), Lines{"Game language file"});

    WaveSet sounds = package.LoadWaves("sounds.dxw");
    // The three waves of a new game all carry the same name. Each must be a real WAV: longer than
    // the 44-byte canonical header and starting with the RIFF tag.
    ASSERT_EQ(sounds.items.size(), 3u);
    for (const auto& wave : sounds.items) {
        EXPECT_EQ(wave.name, "click");
        ASSERT_GT(wave.wav.size(), 44u);
        EXPECT_EQ(std::string(wave.wav.begin(), wave.wav.begin() + 4), "RIFF");
    }

    std::vector<uint8_t> prefs = package.ReadEntry("prefs.dat");
    // ASSERT stops here, so DecodeRecord is never fed a buffer of the wrong length.
    ASSERT_EQ(prefs.size(), 564u);
    tprefsrec p = DecodeRecord<tprefsrec>(prefs);
    EXPECT_EQ(p.caption, "New game");
    EXPECT_EQ(p.menuroom, "<none>");
    EXPECT_EQ(p.dlgimage, "false");
    EXPECT_EQ(p.wrongmsgs[0], "I can not use this");
    EXPECT_EQ(p.wrongmsgs[1], "");
    EXPECT_EQ(p.width, 640);
    EXPECT_EQ(p.height, 480);
    EXPECT_EQ(p.langcount, 1);
    EXPECT_EQ(p.deflang, 0);
    EXPECT_EQ(p.musicvolume, 750);
    EXPECT_EQ(p.extravolume, 1000);
    // The two arrays pair up by position. A new flag must go at the same index in both, and the
    // loop bound of 7 must match their length.
    const bool flags[] = {p.fullscreen, p.music,        p.showhints, p.showzonecaptions,
                          p.speak,      p.cometopickup, p.quickmove};
    const bool expected[] = {false, true, true, true, false, true, false};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(flags[i], expected[i]) << "flag " << i;
}

TEST_F(SaveLoadTest, SaveReportsItsStepsInOrder) {
    Project game = NewGame(PathOf("game.adg"));
    std::vector<std::pair<int, std::string>> steps;
    // The callback records every report. Comparing with the exact list checks the order and also
    // that no step is repeated or skipped.
    SaveGame(game,
             [&](int percent, const std::string& status) { steps.emplace_back(percent, status); });
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "Creating data files . . ."},
        {40, "Adding data files to archive . . ."},
        {60, "Adding music . . ."},
        {100, "Packing languages and waves . . ."},
    };
    EXPECT_EQ(steps, expected);
}

TEST_F(SaveLoadTest, TablesSurviveSaveAndLoad) {
    Project game = SavedNewGame();
    // Adds one item to each table, then writes into deep slots (event 2, action 3, zone 4, shell
    // 2), so a round trip that kept only the first slots would fail.
    AddItem(game, Category::Characters);
    AddItem(game, Category::Rooms);
    AddItem(game, Category::Cursors);
    AddItem(game, Category::Music);
    game.objects.Edit(0).events.Edit(2).event = "onclick";
    game.objects.Edit(0).events.Edit(2).actions.Edit(3).command = "sleep";
    game.objects.Edit(0).events.Edit(2).actions.Edit(3).num1 = 250;
    game.rooms.Edit(0).zones[4] =
        tzonerec{1, 2, 3, 4, true, true, 5, 6, "c", "cap", "", "room0", "p"};
    game.inventory.shells[2] = tshellrec{10, 20, 30, 40, true, "character0"};
    game.prefs.mainchar = "character0";
    game.languages.push_back("text=\"Hello\"  lang1=\"Hallo\" ");
    game.sounds.items[1].name = "drop";
    SaveGame(game);

    // The reload is compared table by table against the in-memory project that was just saved.
    Project loaded = LoadProject(PathOf("game.adg"));
    EXPECT_EQ(loaded.objects[0], game.objects[0]);
    EXPECT_EQ(loaded.rooms[0], game.rooms[0]);
    EXPECT_EQ(loaded.cursors[0], game.cursors[0]);
    EXPECT_EQ(loaded.musics[0], game.musics[0]);
    EXPECT_EQ(loaded.inventory, game.inventory);
    EXPECT_EQ(loaded.prefs, game.prefs);
    EXPECT_EQ(loaded.languages, game.languages);
    EXPECT_EQ(loaded.sounds, game.sounds);
    // Only the first object slot was filled, so the next slot must come back blank.
    EXPECT_TRUE(loaded.objects[1].name.empty());
    // A freshly loaded project starts with nothing to save.
    EXPECT_FALSE(loaded.HasUnsavedChanges());
}

TEST_F(SaveLoadTest, EmptiedSlotsCloseUpOnReload) {
    Project game = SavedNewGame();
    // Creates object0, object1 and object2, then empties the slot of object0.
    for (int i = 0; i < 3; ++i) AddItem(game, Category::Objects);
    RemoveItem(game, Table::Objects, "object0");
    SaveGame(game);
    Package package(PathOf("game.adg"));
    // Only the two named objects are written, so the entry holds two records, not three slots.
    EXPECT_EQ(package.ReadEntry("objects.dat").size(), 2u * 94752u);

    Project loaded = LoadProject(PathOf("game.adg"));
    // On reload the survivors move down: object1 lands in slot 0, object2 in slot 1, and slot 2 is
    // left empty.
    EXPECT_EQ(loaded.objects[0].name, "object1");
    EXPECT_EQ(loaded.objects[1].name, "object2");
    EXPECT_TRUE(loaded.objects[2].name.empty());
}

TEST_F(SaveLoadTest, SavingTwiceInOneSecondKeepsTheSecondSave) {
    // SavedNewGame has just saved, so this second save comes right after the first; the load must
    // see room0 and not the earlier package.
    Project game = SavedNewGame();
    AddItem(game, Category::Rooms);
    SaveGame(game);
    EXPECT_EQ(LoadProject(PathOf("game.adg")).rooms[0].name, "room0");
}

TEST_F(SaveLoadTest, MusicInThePackageIsWhatMusicEntriesName) {
    Project game = SavedNewGame();
    const std::string music = game.workfolder.path() + "music/";
    WriteText(music + "theme.mid", "MThd-theme");
    WriteText(music + "unused.mid", "MThd-unused");
    WriteText(game.workfolder.path() + "secret.txt", "not music");
    // Of the five entries, only the first has a name and also points at an existing file inside
    // the music folder. The others have an empty file, a missing file, a path leading out of the
    // folder, or no name.
    game.musics.Edit(0) = {"theme", "theme.mid"};
    game.musics.Edit(1) = {"blank", ""};
    game.musics.Edit(2) = {"gone", "missing.mid"};
    game.musics.Edit(3) = {"escape", "../secret.txt"};
    game.musics.Edit(4) = {"", "unused.mid"};
    SaveGame(game);

    Package package(PathOf("game.adg"));
    // Only theme.mid is packed. unused.mid is on disk but is named only by a nameless entry, and
    // secret.txt stays out.
    EXPECT_EQ(package.ListFolders("music"), std::vector<std::string>{"theme.mid"});
    // The packed entry keeps the 10 bytes of "MThd-theme" exactly as written.
    EXPECT_EQ(package.ReadEntry("music\\theme.mid").size(), 10u);

    Project loaded = LoadProject(PathOf("game.adg"));
    // Loading unpacks the packed music into the new project's working folder.
    EXPECT_TRUE(fs::exists(loaded.workfolder.path() + "music/theme.mid"));

    // Without music entries the package's music goes away.
    loaded.musics.Edit(0).name.clear();
    // With the only named entry cleared, this save removes the music folder from the package.
    SaveGame(loaded);
    EXPECT_TRUE(Package(PathOf("game.adg")).ListFolders("music").empty());
}

// Reads a whole file as bytes; a file that cannot be opened gives an empty string.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Bytes that deflate cannot shrink.
std::string Noise(std::size_t size, uint32_t seed) {
    std::string text(size, '\0');
    for (char& c : text) {
        // A linear congruential step; unsigned arithmetic wraps mod 2^32. The top byte of the
        // state is taken because the high bits vary most from step to step.
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    return text;
}

// The disk fills at each point of the save in turn (record files, records, music, sounds,
// languages): until a save goes through whole, the package stays as it was, byte for byte, with
// nothing left beside it, and the error says why.
TEST_F(SaveLoadTest, ASaveThatFailsAnywhereLeavesThePackageAsItWas) {
    Project game = SavedNewGame();
    const std::string music = game.workfolder.path() + "music/";
    WriteText(music + "old.mid", Noise(30000, 1));
    game.musics.Edit(0) = {"theme", "old.mid"};
    SaveGame(game);
    // Snapshot of the last good package. Every failed attempt below must leave exactly these
    // bytes.
    const std::string old = ReadText(PathOf("game.adg"));

    AddItem(game, Category::Rooms);
    // A larger, incompressible music file, a new room and a new language line make every step of
    // the next save write something new.
    WriteText(music + "new.mid", Noise(60000, 2));
    game.musics.Edit(0) = {"theme", "new.mid"};
    game.languages.push_back("text=\"Hello\"  lang1=\"Hallo\" ");
    // A staged entry too: a failed save must leave it unsaved.
    game.package->SaveBytes(std::vector<uint8_t>{9, 9}, "rooms\\room0\\bg.dxg");
    bool failed = false, saved = false;
    // Raises the file size limit by 4096 bytes per attempt, starting at zero. Early attempts fail
    // at the first write and later ones get further into the save, until one completes.
    for (rlim_t limit = 0; !saved; limit += 4096) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        // Bounds the loop, which would otherwise run forever if no save ever succeeded.
        ASSERT_LT(limit, 400000u);
        std::string error;
        try {
            // Held only within the try block, around the one save.
            ondrel::test::FileSizeLimit full(limit);
            SaveGame(game);
            saved = true;
        } catch (const IoError& e) {
            error = e.what();
            failed = true;
        }
        std::vector<std::string> files;
        // No temporary or side file may survive any attempt: the folder must list the package
        // alone.
        for (const auto& entry : fs::directory_iterator(folder_))
            files.push_back(entry.path().filename().string());
        EXPECT_EQ(files, std::vector<std::string>{"game.adg"});
        if (!saved) {
            // The error must carry the system's reason for the failed write.
            EXPECT_NE(error.find("File too large"), std::string::npos) << error;
            // ASSERT ends the loop at the first attempt that changed the package, instead of
            // repeating the failure for every larger limit.
            ASSERT_TRUE(ReadText(PathOf("game.adg")) == old) << "the package changed";
            // A failed save also leaves the project marked unsaved, staged entry included.
            EXPECT_TRUE(game.HasUnsavedChanges());
        }
    }
    // Shows that at least one limit was too small, so failure paths were really exercised.
    EXPECT_TRUE(failed);
    Project loaded = LoadProject(PathOf("game.adg"));
    EXPECT_EQ(loaded.rooms[0].name, "room0");
    EXPECT_EQ(loaded.languages, game.languages);
    // After the successful save the package carries only new.mid, and its unpacked bytes equal the
    // file on disk.
    EXPECT_EQ(Package(PathOf("game.adg")).ListFolders("music"),
              std::vector<std::string>{"new.mid"});
    EXPECT_EQ(ReadText(loaded.workfolder.path() + "music/new.mid"), ReadText(music + "new.mid"));
}

// Changes to the tables are the undo stack's to tell; the project tells entries and recovered work.
TEST_F(SaveLoadTest, ChangedEntriesAndRecoveredWorkAreUnsavedUntilSaved) {
    Project game = SavedNewGame();
    // Right after a save nothing is pending.
    EXPECT_FALSE(game.HasUnsavedChanges());
    // Staging an entry in the package counts as unsaved work by itself, without any table change.
    game.package->SaveBytes(std::vector<uint8_t>{1, 2}, "dlg.dxg");
    EXPECT_TRUE(game.HasUnsavedChanges());
    SaveGame(game);
    EXPECT_FALSE(game.HasUnsavedChanges());
    // MarkUnsaved, used for recovered work, also needs a save before it clears.
    game.MarkUnsaved();
    EXPECT_TRUE(game.HasUnsavedChanges());
    SaveGame(game);
    EXPECT_FALSE(game.HasUnsavedChanges());
    // A default-constructed Project reports nothing unsaved.
    EXPECT_FALSE(Project().HasUnsavedChanges());
}

// The tables come straight from the package: no record file is written out to be read back.
TEST_F(SaveLoadTest, LoadingWritesNoRecordFileIntoTheWorkingFolder) {
    Project saved = SavedNewGame();
    saved.rooms.Edit(0).name = "cellar";
    SaveGame(saved);
    Project loaded = LoadProject(PathOf("game.adg"));
    EXPECT_EQ(loaded.rooms[0].name, "cellar");
    // kRecordFiles lists the record files; none may appear in the new working folder after
    // loading.
    for (const char* file : kRecordFiles)
        EXPECT_FALSE(fs::exists(loaded.workfolder.path() + file)) << file;
}

TEST_F(SaveLoadTest, AMissingRecordFileIsNamedAndNothingIsRead) {
    SavedNewGame();
    {
        // The Package is destroyed at the end of this block, before LoadProject opens the same
        // file.
        Package package(PathOf("game.adg"));
        package.DeleteEntries({"inv.dat"});
    }
    try {
        LoadProject(PathOf("game.adg"));
        // Reaching this line means the load accepted a package without inv.dat.
        FAIL() << "no error";
    } catch (const std::exception& e) {
        // The message must name the missing entry.
        EXPECT_NE(std::string(e.what()).find("inv.dat"), std::string::npos) << e.what();
    }
}

TEST_F(SaveLoadTest, BadPackagesGiveErrorsNamingTheFile) {
    SavedNewGame();
    {
        Package package(PathOf("game.adg"));
        // Replaces rooms.dat with 100 bytes that are not its records.
        std::vector<uint8_t> truncated(100, 1);
        package.SaveBytes(truncated, "rooms.dat");
    }
    WriteText(PathOf("junk.adg"), "this is not an archive");
    struct Case {
        std::string path;
        std::string named;
    };
    // Three cases: a damaged entry inside a valid archive, a file that is not an archive, and a
    // file that does not exist. Each error must name the entry or the file.
    const Case cases[] = {
        {PathOf("game.adg"), "rooms.dat"},
        {PathOf("junk.adg"), "junk.adg"},
        {PathOf("absent.adg"), "absent.adg"},
    };
    for (const auto& c : cases) {
        try {
            LoadProject(c.path);
            // ADD_FAILURE, unlike FAIL, lets the loop go on to the remaining cases.
            ADD_FAILURE() << c.path << ": no error";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

TEST_F(SaveLoadTest, EachGameHasItsOwnWorkingFolder) {
    Project first = SavedNewGame("first.adg");
    Project second = SavedNewGame("second.adg");
    // Two games saved in one folder must not share a working folder.
    EXPECT_NE(first.workfolder.path(), second.workfolder.path());
    std::string gone = second.workfolder.path();
    // Overwriting second destroys its old project. That project's working folder must go with it,
    // while the working folder of first stays in place.
    second = Project();
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_TRUE(fs::exists(first.workfolder.path() + "objects.dat"));
}

}  // namespace
}  // namespace ondrel::editor
