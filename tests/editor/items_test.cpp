/*
 * Tests adding and removing project items on a saved new game from GameFolderTest. AddItem picks
 * the lowest number that is free both in the table and among the package's folders. It writes a
 * fresh record and stores the item's starting files. RemoveItem empties the name of every exactly
 * matching slot and deletes only that item's folder entries. A full table throws TableFull without
 * touching the package.
 */
#include <algorithm>

#include "game_fixture.h"
#include "project/items.h"
#include "project/load_project.h"

namespace ondrel::editor {
namespace {

using testing::GameFolderTest;

class ItemsTest : public GameFolderTest {};

bool HasEntry(const Project& project, const std::string& entry) {
    return project.package->HasEntry(entry);
}

TEST_F(ItemsTest, SubjectsAreNumberedAndAFreedNumberIsReused) {
    Project game = SavedNewGame();
    EXPECT_EQ(AddItem(game, Category::Subjects), "subject0");
    EXPECT_EQ(AddItem(game, Category::Subjects), "subject1");
    EXPECT_EQ(AddItem(game, Category::Subjects), "subject2");
    // Removing subject1 frees both its number and its slot, so the next subject takes both again.
    RemoveItem(game, Table::Objects, "subject1");
    EXPECT_EQ(AddItem(game, Category::Subjects), "subject1");
    EXPECT_EQ(game.objects[1].name, "subject1");  // the freed slot is taken again
}

TEST_F(ItemsTest, NumberingSkipsFoldersInThePackage) {
    Project game = SavedNewGame();
    // object0 and object2 exist only as package folders, not in the table, yet AddItem skips them
    // and picks object1. It leaves game.namelist holding the folder names it read.
    game.package->SaveWaves({}, "objects\\object0\\waves.dxw");
    game.package->SaveWaves({}, "objects\\object2\\waves.dxw");
    EXPECT_EQ(AddItem(game, Category::Objects), "object1");
    EXPECT_EQ(game.namelist, (std::vector<std::string>{"object0", "object2"}));
}

TEST_F(ItemsTest, NumberingSkipsNamesInTheTableWithoutFolders) {
    Project game = SavedNewGame();
    // Rooms get no folder until a file is stored in them; music never has one.
    EXPECT_EQ(AddItem(game, Category::Rooms), "room0");
    EXPECT_EQ(AddItem(game, Category::Rooms), "room1");
    EXPECT_EQ(AddItem(game, Category::Music), "music0");
    EXPECT_EQ(AddItem(game, Category::Music), "music1");
    // Clearing a name is enough to free its number for reuse.
    game.musics.Edit(0).name.clear();
    EXPECT_EQ(AddItem(game, Category::Music), "music0");
    // Objects of every kind share one table.
    game.objects.Edit(5) = NewObjectRecord("weapon0", "object", game.prefs);
    EXPECT_EQ(AddItem(game, Category::Weapons), "weapon1");
}

TEST_F(ItemsTest, NewItemsStartWithTheirDefaultsAndFiles) {
    Project game = SavedNewGame();
    game.prefs.handcursor = "hand";
    game.prefs.defcursor = "arrow";

    AddItem(game, Category::Subjects);
    AddItem(game, Category::Characters);
    const tobjrec& subject = game.objects[0];
    EXPECT_EQ(subject.kind, "subject");
    EXPECT_EQ(subject.cursor, "hand");
    EXPECT_EQ(subject.resobject, "<self>");
    EXPECT_TRUE(subject.active);
    EXPECT_TRUE(subject.constdepth);
    EXPECT_EQ(subject.depth, 1);
    EXPECT_EQ(subject.alpha, 255);
    EXPECT_EQ(game.objects[1].kind, "character");
    EXPECT_EQ(game.objects[1].cursor, "arrow");
    // Only a character walks animated and scaled from the start.
    for (int slot : {0, 1}) {
        const tobjrec& made = game.objects[slot];
        const bool character = made.kind == "character";
        EXPECT_EQ(made.animated, character) << made.kind;
        EXPECT_EQ(made.perspective, character) << made.kind;
        EXPECT_EQ(made.imagespeed, character ? 100 : 0) << made.kind;
        EXPECT_EQ(made.minsize, character ? 75 : 0) << made.kind;
        EXPECT_EQ(made.maxsize, character ? 100 : 0) << made.kind;
    }
    // A subject starts with an empty wave list in its own folder, and a cursor with a sprite file.
    EXPECT_TRUE(HasEntry(game, "objects\\subject0\\waves.dxw"));
    EXPECT_TRUE(game.package->LoadWaves("objects\\subject0\\waves.dxw").items.empty());

    AddItem(game, Category::Cursors);
    EXPECT_EQ(game.cursors[0].name, "cursor0");
    EXPECT_TRUE(HasEntry(game, "cursors\\cursor0\\sprite.dxg"));

    AddItem(game, Category::Rooms);
    const troomrec& room = game.rooms[0];
    EXPECT_EQ(room.weather, "Normal");
    EXPECT_EQ(room.maxy, 320);
    EXPECT_EQ(room.minsize, 75);
    EXPECT_EQ(room.maxsize, 100);
    EXPECT_TRUE(room.gameroom);
    EXPECT_TRUE(room.showcursor);
    // A room gets no package entry at all.
    auto names = game.package->EntryNames();
    EXPECT_TRUE(std::none_of(names.begin(), names.end(),
                             [](const std::string& e) { return e.starts_with("rooms\\"); }));
}

TEST_F(ItemsTest, AReusedSlotStartsClean) {
    Project game = SavedNewGame();
    AddItem(game, Category::Objects);
    game.objects.Edit(0).sprite = "sprite0.dxg";
    game.objects.Edit(0).events.Edit(9).event = "onclick";
    RemoveItem(game, Table::Objects, "object0");
    EXPECT_TRUE(game.objects[0].name.empty());
    EXPECT_EQ(game.objects[0].sprite, "sprite0.dxg");  // removing empties only the name
    // AddItem replaces the whole record, so the sprite and event left behind by RemoveItem are
    // cleared.
    AddItem(game, Category::Objects);
    EXPECT_TRUE(game.objects[0].sprite.empty());
    EXPECT_TRUE(game.objects[0].events[9].event.empty());
}

TEST_F(ItemsTest, AFullTableAddsNothing) {
    Project game = SavedNewGame();
    for (int i = 0; i < 30; ++i) AddItem(game, Category::Cursors);
    // Thirty cursors fill the table; the next add throws and leaves the package entries exactly as
    // they were.
    auto entries = game.package->EntryNames();
    EXPECT_THROW(AddItem(game, Category::Cursors), TableFull);
    EXPECT_EQ(game.package->EntryNames(), entries);
    EXPECT_EQ(game.cursors[29].name, "cursor29");

    // Naming every object slot fills the shared objects table. The error text must mention 1000.
    for (std::size_t i = 0; i < kObjectSlots; ++i) game.objects.Edit(i).name = "x";
    try {
        AddItem(game, Category::Subjects);
        FAIL() << "no error";
    } catch (const TableFull& e) {
        EXPECT_NE(std::string(e.what()).find("1000"), std::string::npos) << e.what();
    }
}

TEST_F(ItemsTest, RemovingAnItemDeletesOnlyItsOwnFolder) {
    Project game = SavedNewGame();
    for (int i = 0; i < 11; ++i) AddItem(game, Category::Subjects);
    // subject10 begins with subject1, so deleting subject1's folder must match the folder name
    // exactly and not by prefix.
    game.package->SavePictures({}, "objects\\subject1\\sprite0.dxg");
    game.package->SavePictures({}, "objects\\subject10\\sprite0.dxg");
    game.rooms.Edit(0) = NewRoomRecord("room0");
    game.rooms.Edit(0).objects[0].objname = "subject1";

    RemoveItem(game, Table::Objects, "subject1");

    EXPECT_FALSE(HasEntry(game, "objects\\subject1\\waves.dxw"));
    EXPECT_FALSE(HasEntry(game, "objects\\subject1\\sprite0.dxg"));
    EXPECT_TRUE(HasEntry(game, "objects\\subject10\\waves.dxw"));
    EXPECT_TRUE(HasEntry(game, "objects\\subject10\\sprite0.dxg"));
    EXPECT_EQ(FindSlot(game.objects, "subject1"), -1);
    EXPECT_EQ(game.rooms[0].objects[0].objname, "subject1");  // references keep the name
}

TEST_F(ItemsTest, RemoveEmptiesEverySlotOfThatName) {
    Project game = SavedNewGame();
    game.musics.Edit(0) = {"theme", "a.mid"};
    game.musics.Edit(4) = {"theme", "b.mid"};
    game.musics.Edit(5) = {"themes", "c.mid"};
    // Names are matched exactly: both "theme" slots are emptied, and "themes" stays.
    RemoveItem(game, Table::Music, "theme");
    EXPECT_TRUE(game.musics[0].name.empty());
    EXPECT_TRUE(game.musics[4].name.empty());
    EXPECT_EQ(game.musics[5].name, "themes");
}

TEST_F(ItemsTest, ANameWithWildcardsNeverDeletesAnotherFolder) {
    Project game = SavedNewGame();
    // The '*' is treated as a literal character, not a pattern, so only the "a*" folder is
    // deleted. This holds in memory and after saving to game.adg.
    game.package->SaveWaves({}, "objects\\a*\\waves.dxw");
    game.package->SaveWaves({}, "objects\\ab\\waves.dxw");
    game.objects.Edit(0) = NewObjectRecord("a*", "object", game.prefs);
    RemoveItem(game, Table::Objects, "a*");
    EXPECT_FALSE(HasEntry(game, "objects\\a*\\waves.dxw"));
    EXPECT_TRUE(HasEntry(game, "objects\\ab\\waves.dxw"));
    SaveGame(game);  // entries go by their exact names in the package too
    EXPECT_TRUE(Package(PathOf("game.adg")).HasEntry("objects\\ab\\waves.dxw"));
    EXPECT_FALSE(Package(PathOf("game.adg")).HasEntry("objects\\a*\\waves.dxw"));
}

}  // namespace
}  // namespace ondrel::editor
