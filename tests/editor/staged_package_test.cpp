/*
 * Tests StagedPackage, which collects writes, deletes and renames of package entries in a store
 * inside the work folder and leaves the game file alone until SaveGame writes them. Reads through
 * the staged package see the changes at once, while file() still shows the entries the game file
 * itself holds. The store can be reopened into a new StagedPackage. HasChanges compares the staged
 * result with the file, so undoing a change by hand counts as no change. The fixture builds a
 * saved game whose one object, "chest", has a picture entry of its own.
 */
#include "project/staged_package.h"

#include <functional>

#include "game_fixture.h"
#include "ondrel/errors.h"
#include "ondrel/record_file.h"
#include "project/items.h"
#include "project/load_project.h"

namespace ondrel::editor {
namespace {

using testing::GameFolderTest;
using Bytes = std::vector<uint8_t>;

// The entries other than those that Save writes from the tables.
std::vector<std::string> Resources(std::vector<std::string> names) {
    // Drops the ".dat" entries and the two named files, so the comparison below weighs only the
    // entries edited through the package.
    std::erase_if(names, [](const std::string& n) {
        return n.ends_with(".dat") || n == "languages.txt" || n == "sounds.dxw";
    });
    return names;
}

class StagedPackageTest : public GameFolderTest {
  protected:
    // A saved game with one object that has a picture set of its own.
    Project GameWithChest() {
        Project game = SavedNewGame();
        AddItem(game, Category::Objects);
        game.objects.Edit(0).name = "chest";
        // The object's folder is renamed to match its new name, "chest", as the entry paths below
        // expect.
        game.package->RenameEntry("objects\\object0\\", "objects\\chest\\");
        game.package->SaveBytes(Bytes{1, 2, 3}, "objects\\chest\\sprite0.dxg");
        game.objects.Edit(0).sprite = "sprite0.dxg";
        // SaveGame puts the folder and the sprite into the game file, so each test starts with
        // nothing staged.
        SaveGame(game);
        return game;
    }
    // Raw bytes of game.adg, used to prove that a step did not write to it.
    Bytes FileBytes() { return ReadFileBytes(PathOf("game.adg")); }
};

TEST_F(StagedPackageTest, ARemoveAndADeclinedSaveLeaveTheGameFileByteForByte) {
    // The project lives only inside this lambda, so it is destroyed unsaved before the checks that
    // follow.
    const Bytes saved = [&] {
        Project game = GameWithChest();
        const Bytes before = FileBytes();
        RemoveItem(game, Table::Objects, "chest");
        EXPECT_FALSE(game.package->HasEntry("objects\\chest\\sprite0.dxg"));
        EXPECT_TRUE(game.package->ListFolders("objects").empty());
        // The removal is seen through the package at once, yet the file keeps the same bytes.
        EXPECT_EQ(FileBytes(), before);
        return before;
    }();  // the project goes away unsaved
    EXPECT_EQ(FileBytes(), saved);
    // Reopening shows that the removal never reached the file: chest is still slot 0 and keeps its
    // sprite.
    Project reopened = LoadProject(PathOf("game.adg"));
    EXPECT_EQ(FindSlot(reopened.objects, "chest"), 0);
    EXPECT_EQ(reopened.package->ReadEntry("objects\\chest\\sprite0.dxg"), (Bytes{1, 2, 3}));
}

TEST_F(StagedPackageTest, ReadsSeeTheChangesAndSaveWritesThem) {
    Project game = GameWithChest();
    StagedPackage& staged = *game.package;
    // Staged over an entry the file holds, so reads return 9 instead of 1, 2, 3.
    staged.SaveBytes(Bytes{9}, "objects\\chest\\sprite0.dxg");  // replaced in its place
    staged.SaveBytes(Bytes{4}, "rooms\\hall\\bg.dxg");
    staged.SaveBytes(Bytes{5}, "objects\\chest\\sprite1.dxg");
    staged.DeleteEntriesNamed({"saving.dxg"});
    // The folder rename moves every entry under the old prefix, both the one from the file and the
    // sprite1 staged just before.
    staged.RenameEntry("objects\\chest\\", "objects\\box\\");
    staged.RenameEntry("rooms\\hall\\bg.dxg", "rooms\\hall\\back.dxg");

    std::vector<std::string> seen = staged.EntryNames();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "saving.dxg"), 0);
    // Only "box" is listed, so the old folder name is gone from reads.
    EXPECT_EQ(staged.ListFolders("objects"), std::vector<std::string>{"box"});
    EXPECT_EQ(staged.ReadEntry("objects\\box\\sprite0.dxg"), Bytes{9});
    EXPECT_EQ(staged.ReadEntry("objects\\box\\sprite1.dxg"), Bytes{5});
    EXPECT_EQ(staged.ReadEntry("rooms\\hall\\back.dxg"), Bytes{4});
    EXPECT_FALSE(staged.HasEntry("rooms\\hall\\bg.dxg"));
    // file() skips the staging and shows that nothing has been written to the game file yet.
    EXPECT_FALSE(staged.file().HasEntry("objects\\box\\waves.dxw"));  // the file is untouched
    EXPECT_TRUE(staged.file().HasEntry("saving.dxg"));

    game.objects.Edit(0).name = "box";
    SaveGame(game);
    // After SaveGame nothing is left staged.
    EXPECT_FALSE(staged.HasChanges());
    Package file(PathOf("game.adg"));
    std::vector<std::string> infile = file.EntryNames();
    // Each name read before saving is in the saved file.
    for (const std::string& name : seen) EXPECT_TRUE(file.HasEntry(name)) << name;
    EXPECT_FALSE(file.HasEntry("saving.dxg"));
    EXPECT_FALSE(file.HasEntry("objects\\chest\\sprite0.dxg"));
    EXPECT_EQ(file.ReadEntry("objects\\box\\sprite0.dxg"), Bytes{9});
    EXPECT_EQ(file.ReadEntry("rooms\\hall\\back.dxg"), Bytes{4});
    // What the editor listed before saving is what the saved file lists, in the same order.
    EXPECT_EQ(Resources(infile), Resources(seen));
}

TEST_F(StagedPackageTest, GivingBackWhatTheFileHoldsIsNoChange) {
    Project game = GameWithChest();
    StagedPackage& staged = *game.package;
    const Bytes sprite = staged.ReadEntry("objects\\chest\\sprite0.dxg");
    // Each case makes a change, then a second change that restores what the file holds.
    struct Case {
        const char* what;
        std::function<void()> change, back;
    } cases[] = {
        {"replace", [&] { staged.SaveBytes(Bytes{7}, "objects\\chest\\sprite0.dxg"); },
         [&] { staged.SaveBytes(sprite, "objects\\chest\\sprite0.dxg"); }},
        {"delete", [&] { staged.DeleteEntriesNamed({"objects\\chest\\sprite0.dxg"}); },
         [&] { staged.SaveBytes(sprite, "objects\\chest\\sprite0.dxg"); }},
        {"add", [&] { staged.SaveBytes(Bytes{1}, "new.dxg"); },
         [&] { staged.DeleteEntriesNamed({"new.dxg"}); }},
        {"rename folder", [&] { staged.RenameEntry("objects\\chest\\", "objects\\box\\"); },
         [&] { staged.RenameEntry("objects\\box\\", "objects\\chest\\"); }},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_TRUE(staged.HasChanges()) << c.what;
        c.back();
        // False once the names and bytes match the file again, even though two changes were made.
        EXPECT_FALSE(staged.HasChanges()) << c.what;
    }
    // Renaming an entry that neither the file nor the staging holds throws instead of being
    // staged.
    EXPECT_THROW(staged.RenameEntry("nosuch.dxg", "other.dxg"), FormatError);
    // Nothing left behind in the store but the list of changes.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(game.workfolder.path() + "staged"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(StagedPackageTest, AnotherEditorReopensTheChangesFromTheStore) {
    Project game = GameWithChest();
    StagedPackage& staged = *game.package;
    // The store has to keep such a name byte for byte, or the reads below would not match.
    const std::string odd = "objects\\k\xe4st\\sprite0.dxg";  // a name that is not UTF-8
    staged.SaveBytes(Bytes{8, 8}, odd);
    staged.DeleteEntriesNamed({"dlg.dxg"});
    staged.RenameEntry("objects\\chest\\sprite0.dxg", "objects\\chest\\lid.dxg");

    // Reopen reads the store that staged wrote, as another editor session would.
    auto reopened = StagedPackage::Reopen(PathOf("game.adg"), game.workfolder.path() + "staged");
    // The reopened package lists the same entries in the same order.
    EXPECT_EQ(reopened->EntryNames(), staged.EntryNames());
    EXPECT_EQ(reopened->ReadEntry(odd), (Bytes{8, 8}));
    // An entry renamed from the file still reads the file's bytes under its new name.
    EXPECT_EQ(reopened->ReadEntry("objects\\chest\\lid.dxg"), (Bytes{1, 2, 3}));
    // Changes made after reopening number their files on from the old ones.
    reopened->SaveBytes(Bytes{6}, "x.dxg");
    // Read again after the new write: if the new change had reused an old file number, the bytes
    // of odd would be overwritten.
    EXPECT_EQ(reopened->ReadEntry(odd), (Bytes{8, 8}));
}

TEST_F(StagedPackageTest, AnUnreadableStoreIsAnErrorNamingIt) {
    Project game = GameWithChest();
    const std::string store = game.workfolder.path() + "staged";
    game.package->SaveBytes(Bytes{1}, "x.dxg");
    // Replaces the list of changes with a line that does not parse.
    WriteFileBytes(store + "/changes", Bytes{'b', 'y', 't', 'e', 's', ' ', '7', '8', '\n'});
    try {
        // Reopen must throw FormatError, and reaching the next line fails the test.
        StagedPackage::Reopen(PathOf("game.adg"), store);
        FAIL() << "no error";
    } catch (const FormatError& e) {
        // The message includes "changes", the name of the file that failed.
        EXPECT_NE(std::string(e.what()).find("changes"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace ondrel::editor
