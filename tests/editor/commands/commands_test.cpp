/*
 * Drives the editor's undo commands through a ProjectDocument built over a freshly saved new game.
 * Each test checks that undo and redo restore records and package entries byte for byte. Every
 * change goes through doc().Push or doc().SetRecord onto the document's QUndoStack, so the tests
 * read results back from game() and count steps on stack(). The tests also pin down several rules:
 * typing in one box merges into a single step, a group that fails part way leaves nothing applied,
 * the unsaved flag follows the stack, and entry steps reach the game file only through SaveGame.
 */
#include <memory>
#include <stdexcept>

#include "commands/change_group_command.h"
#include "commands/delete_entries_command.h"
#include "commands/item_commands.h"
#include "commands/project_document.h"
#include "commands/put_entry_command.h"
#include "commands/record_command.h"
#include "commands/rename_entry_command.h"
#include "game_fixture.h"
#include "ondrel/errors.h"
#include "ondrel/record_file.h"

namespace ondrel::editor {
namespace {

using Bytes = std::vector<uint8_t>;

// The base SetUp runs first, and only then does SavedNewGame build the project. The document wraps
// game_ and is reset so that step counts start from an empty stack.
class CommandsTest : public testing::GameFolderTest {
  protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        game_ = std::make_unique<Project>(SavedNewGame());
        document_ = std::make_unique<ProjectDocument>(*game_);
        document_->Reset();
    }
    Project& game() { return *game_; }
    ProjectDocument& doc() { return *document_; }
    QUndoStack& stack() { return *document_->stack(); }
    Bytes Entry(const std::string& name) { return game().package->ReadEntry(name); }

    // document_ is declared after game_, so it is destroyed first and never outlives the project
    // it refers to.
    std::unique_ptr<Project> game_;
    std::unique_ptr<ProjectDocument> document_;
};

TEST_F(CommandsTest, RecordChangeUndoesAndRedoesByteForByte) {
    std::string name;
    doc().Push(AddItemCommand(game(), Category::Objects, name));
    // The stored bytes right after the add are what the undo of the edit must reproduce exactly.
    Bytes added = StoredRecord(game(), ObjectRef(0));
    tobjrec chest = game().objects[0];
    chest.hint = "A wooden chest";
    chest.hotspotx = 12;
    EXPECT_TRUE(doc().SetRecord(ObjectRef(0), chest, "Object editor of object0"));
    EXPECT_EQ(stack().undoText(), "Object editor of object0");

    stack().undo();
    EXPECT_EQ(StoredRecord(game(), ObjectRef(0)), added);
    stack().redo();
    EXPECT_EQ(game().objects[0].hint, "A wooden chest");
    EXPECT_EQ(game().objects[0].hotspotx, 12);
    // Setting what is already there is no change and no step.
    EXPECT_FALSE(doc().SetRecord(ObjectRef(0), game().objects[0], "same"));
    // The count of 2 is the add plus the one edit; the unchanged SetRecord added nothing.
    EXPECT_EQ(stack().count(), 2);
}

// A new game stores no rooms, so setting slot 5 leaves slots 0..4 blank. Undo must then write an
// empty table, and redo must write attic's encoding alone.
TEST_F(CommandsTest, RecordChangesPastTheStoredSlotsUndoAndRedo) {
    ASSERT_EQ(game().rooms.stored(), 0u);
    troomrec attic = NewRoomRecord("attic");
    attic.caption = "The attic";
    EXPECT_TRUE(doc().SetRecord(RoomRef(5), attic, "Add attic"));
    EXPECT_EQ(game().rooms[5].caption, "The attic");
    EXPECT_TRUE(game().rooms[4].name.empty());

    stack().undo();
    EXPECT_TRUE(game().rooms[5].name.empty());
    EXPECT_TRUE(WriteTable(game().rooms).empty());  // a blank stored slot saves as nothing
    stack().redo();
    EXPECT_EQ(game().rooms[5].caption, "The attic");
    EXPECT_EQ(WriteTable(game().rooms), EncodeRecord(attic));
    // The last slot is a slot like any other; none lies past it.
    EXPECT_TRUE(doc().SetRecord(RoomRef(kRoomSlots - 1), attic, "Last"));
    EXPECT_EQ(game().rooms[kRoomSlots - 1].name, "attic");
    // kRoomSlots is one past the last index, so reading it throws out_of_range.
    EXPECT_THROW(StoredRecord(game(), RoomRef(kRoomSlots)), std::out_of_range);
}

// Pushes that carry the same merge key "prefs/caption" collapse into one step, and a different key
// starts a new one. 640 is the new game's width.
TEST_F(CommandsTest, TypingInOneBoxIsOneStepAndTypingBackLeavesNone) {
    tprefsrec prefs = game().prefs;
    const std::string original = prefs.caption;
    for (std::string typed : {"M", "My", "My game"}) {
        prefs.caption = typed;
        doc().SetRecord(PrefsRef(), prefs, "Caption", "prefs/caption");
    }
    EXPECT_EQ(stack().count(), 1);
    prefs.width = 800;  // another box: another step
    doc().SetRecord(PrefsRef(), prefs, "Width", "prefs/width");
    EXPECT_EQ(stack().count(), 2);
    stack().undo();
    stack().undo();
    EXPECT_EQ(game().prefs.caption, original);
    EXPECT_EQ(game().prefs.width, 640);

    stack().clear();
    prefs = game().prefs;
    prefs.caption = "X";
    doc().SetRecord(PrefsRef(), prefs, "Caption", "prefs/caption");
    prefs.caption = original;
    doc().SetRecord(PrefsRef(), prefs, "Caption", "prefs/caption");
    // "X" and then the original caption merge into one step that changes nothing, so the step is
    // dropped entirely.
    EXPECT_EQ(stack().count(), 0);  // back where it started: nothing to undo
}

TEST_F(CommandsTest, ReplacedAndDeletedEntriesComeBackExactly) {
    const Bytes old = Entry("inv.dxg");
    PictureSet set;
    set.items.push_back(PictureItem{"panel", true, 1, 2, 3, 0, 0, {9, 8, 7}});
    doc().Push(PutPictures(game(), "inv.dxg", set, "Edit sprite"));
    doc().Push(std::make_unique<PutEntryCommand>(game(), "rooms\\hall\\bg.dxg", Bytes{1, 2}, "Add"));
    EXPECT_EQ(game().package->LoadPictures("inv.dxg"), set);

    stack().undo();
    EXPECT_FALSE(game().package->HasEntry("rooms\\hall\\bg.dxg"));
    stack().undo();
    EXPECT_EQ(Entry("inv.dxg"), old);

    doc().Push(std::make_unique<PutEntryCommand>(game(), "rooms\\hall\\a.dxg", Bytes{1}, "a"));
    doc().Push(std::make_unique<PutEntryCommand>(game(), "rooms\\hall\\b.dxw", Bytes{2, 3}, "b"));
    // The entry list is taken when the command is built, so it fixes a.dxg and b.dxw as what the
    // step deletes and what its undo restores.
    doc().Push(std::make_unique<DeleteEntriesCommand>(
        game(), EntriesInFolder(game(), "rooms\\hall\\"), "Delete"));
    EXPECT_TRUE(EntriesInFolder(game(), "rooms\\hall\\").empty());
    stack().undo();
    EXPECT_EQ(Entry("rooms\\hall\\a.dxg"), Bytes{1});
    // The parentheses keep the comma inside Bytes{2, 3} from splitting the macro's arguments.
    EXPECT_EQ(Entry("rooms\\hall\\b.dxw"), (Bytes{2, 3}));
}

TEST_F(CommandsTest, RenameRefusesATakenNameAndUndoesAFolder) {
    game().package->SaveBytes(Bytes{1}, "objects\\a\\s.dxg");
    game().package->SaveBytes(Bytes{2}, "objects\\a\\w.dxw");
    game().package->SaveBytes(Bytes{3}, "objects\\b\\s.dxg");
    // Both refusals throw from the constructor, before anything is pushed: a folder onto a folder
    // that exists, and a file onto an entry that exists.
    EXPECT_THROW(RenameEntryCommand(game(), "objects\\a\\", "objects\\b\\", "r"), std::runtime_error);
    EXPECT_THROW(RenameEntryCommand(game(), "objects\\a\\s.dxg", "objects\\a\\w.dxw", "r"),
                 std::runtime_error);

    doc().Push(std::make_unique<RenameEntryCommand>(game(), "objects\\a\\", "objects\\c\\", "r"));
    EXPECT_EQ(Entry("objects\\c\\w.dxw"), Bytes{2});
    EXPECT_FALSE(game().package->HasEntry("objects\\a\\s.dxg"));
    stack().undo();
    EXPECT_EQ(Entry("objects\\a\\s.dxg"), Bytes{1});
    EXPECT_TRUE(EntriesInFolder(game(), "objects\\c\\").empty());
}

// The record change and the entry write are applied before the rename fails. Push throws
// FormatError and leaves the prefs, the entry and the stack as they were.
TEST_F(CommandsTest, AGroupThatFailsHalfWayChangesNothing) {
    tprefsrec prefs = game().prefs;
    prefs.mainchar = "hero";
    auto group = std::make_unique<ChangeGroupCommand>("Two changes");
    group->Add(RecordChange(game(), PrefsRef(), prefs));
    group->Add(std::make_unique<PutEntryCommand>(game(), "dlg.dxg", Bytes{5}, ""));
    // Renaming an entry that is not there fails when applied.
    group->Add(std::make_unique<RenameEntryCommand>(game(), "nosuch.dxg", "other.dxg", ""));
    const Bytes dialog = Entry("dlg.dxg");
    EXPECT_THROW(doc().Push(std::move(group)), FormatError);
    EXPECT_EQ(game().prefs.mainchar, "");
    EXPECT_EQ(Entry("dlg.dxg"), dialog);
    EXPECT_EQ(stack().count(), 0);
}

TEST_F(CommandsTest, AddAndRemoveItemsAreStepsOfUndo) {
    std::string name;
    doc().Push(AddItemCommand(game(), Category::Subjects, name));
    // A new item's name comes from its category and index, here "subject0", and the step's undo
    // text is built from it.
    EXPECT_EQ(name, "subject0");
    EXPECT_EQ(stack().undoText(), "Add subject0");
    EXPECT_TRUE(game().package->HasEntry("objects\\subject0\\waves.dxw"));
    stack().undo();
    EXPECT_TRUE(game().objects[0].name.empty());
    EXPECT_FALSE(game().package->HasEntry("objects\\subject0\\waves.dxw"));
    stack().redo();

    game().package->SaveBytes(Bytes{4, 2}, "objects\\subject0\\sprite.dxg");
    // A sibling folder whose name starts with "subject0" must survive the removal of subject0's
    // folder.
    game().package->SaveBytes(Bytes{7}, "objects\\subject01\\sprite.dxg");
    const Bytes record = StoredRecord(game(), ObjectRef(0));
    doc().Push(RemoveItemCommand(game(), Table::Objects, "subject0"));
    EXPECT_TRUE(game().objects[0].name.empty());
    EXPECT_TRUE(EntriesInFolder(game(), "objects\\subject0\\").empty());
    EXPECT_EQ(Entry("objects\\subject01\\sprite.dxg"), Bytes{7});  // another item's folder
    stack().undo();
    EXPECT_EQ(StoredRecord(game(), ObjectRef(0)), record);
    EXPECT_EQ(Entry("objects\\subject0\\sprite.dxg"), (Bytes{4, 2}));
}

// The unsaved flag follows the stack's position relative to the last MarkSaved. Undoing past the
// saved point counts as unsaved again.
TEST_F(CommandsTest, UnsavedChangesFollowTheStack) {
    EXPECT_FALSE(doc().HasUnsavedChanges());
    doc().Push(std::make_unique<PutEntryCommand>(game(), "dlg.dxg", Bytes{5}, "Edit sprite"));
    EXPECT_TRUE(doc().HasUnsavedChanges());  // an entry: the tables did not change
    stack().undo();
    EXPECT_FALSE(doc().HasUnsavedChanges());
    tprefsrec prefs = game().prefs;
    prefs.width = 1024;
    doc().SetRecord(PrefsRef(), prefs, "Width");
    EXPECT_TRUE(doc().HasUnsavedChanges());
    stack().undo();
    EXPECT_FALSE(doc().HasUnsavedChanges());
    stack().redo();
    EXPECT_TRUE(doc().HasUnsavedChanges());
    SaveGame(game());
    doc().MarkSaved();
    EXPECT_FALSE(doc().HasUnsavedChanges());
    stack().undo();  // back before the save
    EXPECT_TRUE(doc().HasUnsavedChanges());
}

TEST_F(CommandsTest, EntryStepsStayOutOfTheGameFileUntilSave) {
    std::string name;
    doc().Push(AddItemCommand(game(), Category::Objects, name));
    game().package->SaveBytes(Bytes{4, 2}, "objects\\object0\\sprite0.dxg");
    SaveGame(game());
    doc().MarkSaved();
    const Bytes file = ReadFileBytes(game().PackagePath());
    const Bytes inv = Entry("inv.dxg"), dlg = Entry("dlg.dxg");

    doc().Push(RemoveItemCommand(game(), Table::Objects, "object0"));
    doc().Push(std::make_unique<PutEntryCommand>(game(), "dlg.dxg", Bytes{5}, "Edit sprite"));
    doc().Push(std::make_unique<RenameEntryCommand>(game(), "inv.dxg", "panel.dxg", "Rename"));
    EXPECT_FALSE(game().package->HasEntry("objects\\object0\\sprite0.dxg"));
    EXPECT_EQ(Entry("dlg.dxg"), Bytes{5});
    stack().undo();
    stack().undo();
    stack().undo();
    EXPECT_EQ(Entry("objects\\object0\\sprite0.dxg"), (Bytes{4, 2}));
    // After all three undos the package matches the saved file again, so it reports no changes.
    EXPECT_FALSE(game().package->HasChanges());
    stack().redo();
    stack().redo();
    stack().redo();
    EXPECT_EQ(Entry("panel.dxg"), inv);
    EXPECT_FALSE(game().package->HasEntry("inv.dxg"));
    EXPECT_EQ(ReadFileBytes(game().PackagePath()), file);  // every step, and none saved

    SaveGame(game());
    Package saved(game().PackagePath());
    EXPECT_FALSE(saved.HasEntry("objects\\object0\\sprite0.dxg"));
    EXPECT_FALSE(saved.HasEntry("inv.dxg"));
    EXPECT_TRUE(saved.HasEntry("panel.dxg"));
    EXPECT_EQ(saved.ReadEntry("dlg.dxg"), Bytes{5});
    // Undo after the save works on what the save wrote, from the bytes the steps kept.
    stack().undo();
    stack().undo();
    stack().undo();
    EXPECT_EQ(Entry("objects\\object0\\sprite0.dxg"), (Bytes{4, 2}));
    EXPECT_EQ(Entry("dlg.dxg"), dlg);
    EXPECT_EQ(Entry("inv.dxg"), inv);
    EXPECT_TRUE(game().package->HasChanges());
}

TEST_F(CommandsTest, EveryStepSignalsAChange) {
    int changes = 0;
    QObject::connect(document_.get(), &ProjectDocument::changed, [&] { ++changes; });
    tprefsrec prefs = game().prefs;
    prefs.width = 1024;
    doc().SetRecord(PrefsRef(), prefs, "Width");
    stack().undo();
    stack().redo();
    // The count of 3 is one changed signal each for the set, the undo and the redo.
    EXPECT_EQ(changes, 3);
}

}  // namespace
}  // namespace ondrel::editor
