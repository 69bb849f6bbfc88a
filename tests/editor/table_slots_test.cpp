// The project's tables store the slots in use, not every slot of the file format.
#include <algorithm>
#include <string>

#include "game_fixture.h"
#include "ondrel/package.h"
#include "project/items.h"
#include "project/load_project.h"

namespace ondrel::editor {
namespace {

using testing::GameFolderTest;

// Uses the GameFolderTest fixture unchanged, for its temporary game folder and its save helpers.
class TableSlotsTest : public GameFolderTest {};

TEST_F(TableSlotsTest, ANewProjectStoresNoRecord) {
    // A default-built Project that is never loaded or saved.
    const Project blank;
    // stored() counts the records a table holds, while size() below stays at the full slot count,
    // so a slot past stored() reads as an empty record.
    EXPECT_EQ(blank.objects.stored(), 0u);
    EXPECT_EQ(blank.rooms.stored(), 0u);
    EXPECT_EQ(blank.cursors.stored(), 0u);
    EXPECT_EQ(blank.musics.stored(), 0u);
    // Every slot is still there to read, and empty.
    EXPECT_EQ(blank.objects.size(), kObjectSlots);
    EXPECT_TRUE(blank.objects[kObjectSlots - 1].name.empty());
    EXPECT_TRUE(blank.rooms[kRoomSlots - 1].name.empty());

    // A new game that has been saved also stores no record in any table.
    const Project game = SavedNewGame();
    EXPECT_EQ(
        game.objects.stored() + game.rooms.stored() + game.cursors.stored() + game.musics.stored(),
        0u);
}

TEST_F(TableSlotsTest, ALoadedGameStoresItsRecordsOnly) {
    Project game = SavedNewGame();
    // Characters share the objects table, so objects ends with 4 records: object0 to object2, then
    // character0 in slot 3.
    for (int i = 0; i < 3; ++i) AddItem(game, Category::Objects);
    AddItem(game, Category::Characters);
    for (int i = 0; i < 2; ++i) AddItem(game, Category::Rooms);
    AddItem(game, Category::Cursors);
    SaveGame(game);

    const Project loaded = LoadProject(PathOf("game.adg"));
    EXPECT_EQ(loaded.objects.stored(), 4u);
    EXPECT_EQ(loaded.rooms.stored(), 2u);
    EXPECT_EQ(loaded.cursors.stored(), 1u);
    EXPECT_EQ(loaded.musics.stored(), 0u);
    EXPECT_EQ(loaded.objects[3].name, "character0");
    EXPECT_EQ(loaded.objects[3].kind, "character");
    EXPECT_EQ(loaded.rooms[1].name, "room1");
    // Slot 4 was never stored and reads back blank.
    EXPECT_TRUE(loaded.objects[4].name.empty());
    // Slot by slot the loaded tables are the ones saved.
    EXPECT_TRUE(loaded.objects == game.objects);
    EXPECT_TRUE(loaded.rooms == game.rooms);
}

TEST_F(TableSlotsTest, SavingWritesTheSameFileWhateverIsStored) {
    Project game = SavedNewGame();
    for (int i = 0; i < 3; ++i) AddItem(game, Category::Subjects);
    AddItem(game, Category::Rooms);
    SaveGame(game);
    const std::vector<uint8_t> objects = Package(PathOf("game.adg")).ReadEntry("objects.dat");
    const std::vector<uint8_t> rooms = Package(PathOf("game.adg")).ReadEntry("rooms.dat");
    // Three subjects make exactly three records, so the file holds no blank slot records.
    ASSERT_EQ(objects.size(), 3 * kRecordSize<tobjrec>);

    // Blank slots stored past the last item, as removing it leaves them, change nothing saved.
    game.objects.Edit(7);
    game.rooms.Edit(4);
    SaveGame(game);
    // Saving leaves the blanks out, and both entries keep the bytes saved before.
    EXPECT_EQ(Package(PathOf("game.adg")).ReadEntry("objects.dat"), objects);
    EXPECT_EQ(Package(PathOf("game.adg")).ReadEntry("rooms.dat"), rooms);

    // An emptied slot in the middle is left out, as before.
    RemoveItem(game, Table::Objects, "subject1");
    SaveGame(game);
    const std::vector<uint8_t> after = Package(PathOf("game.adg")).ReadEntry("objects.dat");
    // Two records remain; the first equals the old slot 0 and the last equals the old slot 2, so
    // the blank is dropped rather than written as an empty record.
    EXPECT_EQ(after.size(), 2 * kRecordSize<tobjrec>);
    EXPECT_TRUE(std::equal(objects.begin(), objects.begin() + kRecordSize<tobjrec>, after.begin()));
    EXPECT_TRUE(std::equal(objects.end() - kRecordSize<tobjrec>, objects.end(),
                           after.end() - kRecordSize<tobjrec>));
}

TEST_F(TableSlotsTest, ANewItemTakesTheFirstEmptySlotElseTheNextOne) {
    Project game = SavedNewGame();
    // In a fresh game the first free slot is 0.
    EXPECT_EQ(FreeSlot(game, Category::Objects), 0);
    for (int i = 0; i < 3; ++i) AddItem(game, Category::Objects);
    EXPECT_EQ(game.objects.stored(), 3u);
    EXPECT_EQ(FreeSlot(game, Category::Objects), 3);

    RemoveItem(game, Table::Objects, "object1");
    // Removing object1 empties slot 1, and FreeSlot offers it to any category of the objects
    // table, here weapons.
    EXPECT_EQ(FreeSlot(game, Category::Weapons), 1);
    EXPECT_EQ(AddItem(game, Category::Weapons), "weapon0");
    EXPECT_EQ(game.objects[1].name, "weapon0");
    // The count stays at 3 because slot 1 was filled again.
    EXPECT_EQ(game.objects.stored(), 3u);

    // A blank slot stored at the end is reused before the table grows.
    RemoveItem(game, Table::Objects, "object2");
    EXPECT_EQ(game.objects.stored(), 3u);
    EXPECT_EQ(AddItem(game, Category::Characters), "character0");
    EXPECT_EQ(game.objects[2].name, "character0");
    // Names take the lowest unused number of their kind: object0 remains while object1 and object2
    // are gone, so the new object is "object1". Slot 2 is taken, so it goes to slot 3 and the
    // count grows to 4.
    EXPECT_EQ(AddItem(game, Category::Objects), "object1");
    EXPECT_EQ(game.objects[3].name, "object1");
    EXPECT_EQ(game.objects.stored(), 4u);
}

TEST_F(TableSlotsTest, AFullTableRefusesTheNextItem) {
    struct Case {
        Category category;
        std::size_t slots;
        const char* message;
    };
    // Each case fills its whole table, then expects TableFull with a message that names the
    // category and its slot count.
    const Case cases[] = {
        {Category::Subjects, kObjectSlots,
         "Cannot add a new subject: the table is full (1000 slots)."},
        {Category::Rooms, kRoomSlots, "Cannot add a new room: the table is full (200 slots)."},
        {Category::Music, kMusicSlots, "Cannot add a new music: the table is full (30 slots)."},
    };
    for (const Case& c : cases) {
        Project game = SavedNewGame();
        // Slots are named directly through Edit, bypassing AddItem, until every slot of the table
        // is used.
        for (std::size_t i = 0; i < c.slots; ++i) {
            const std::string name = "item" + std::to_string(i);
            // Covers every Table value, so the fill works whichever table a category uses.
            switch (TableOf(c.category)) {
                case Table::Objects:
                    game.objects.Edit(i).name = name;
                    break;
                case Table::Rooms:
                    game.rooms.Edit(i).name = name;
                    break;
                case Table::Music:
                    game.musics.Edit(i).name = name;
                    break;
                case Table::Cursors:
                    game.cursors.Edit(i).name = name;
                    break;
            }
        }
        // Entry names taken before the refused add, for the check after it.
        const auto entries = game.package->EntryNames();
        try {
            AddItem(game, c.category);
            ADD_FAILURE() << c.message << ": added";
        } catch (const TableFull& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // A refused add leaves the package entries as they were.
        EXPECT_EQ(game.package->EntryNames(), entries) << c.message;
    }
}

}  // namespace
}  // namespace ondrel::editor
