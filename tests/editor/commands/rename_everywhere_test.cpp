// A rename that keeps the game whole: every place the reference finder knows follows the item,
// "only this" renames the item alone, and one undo brings every old name back.

#include <algorithm>
#include <memory>

#include "commands/item_commands.h"
#include "commands/project_document.h"
#include "commands/rename_item_command.h"
#include "game_fixture.h"
#include "lint/checks.h"
#include "lint/rename_everywhere.h"
#include "ondrel/picture_set.h"

namespace ondrel::editor {
namespace {

using Bytes = std::vector<uint8_t>;

// Every record's stored bytes and the package's entry names: what one undo must bring back.
struct Snapshot {
    std::vector<Bytes> records;
    std::vector<std::string> entries;
    bool operator==(const Snapshot&) const = default;
};

class RenameEverywhereTest : public testing::GameFolderTest {
  protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        game_ = std::make_unique<Project>(SavedNewGame());
        document_ = std::make_unique<ProjectDocument>(*game_);
        std::string name;
        for (Category category : {Category::Cursors, Category::Characters, Category::Subjects,
                                  Category::Objects})
            doc().Push(AddItemCommand(game(), category, name));
        Project& p = game();
        p.cursors.Edit(0).name = "arrow";
        p.objects.Edit(0) = NewObjectRecord("hero", "character", p.prefs);
        p.objects.Edit(1) = NewObjectRecord("key", "subject", p.prefs);
        p.objects.Edit(2) = NewObjectRecord("box", "object", p.prefs);
        p.package->RenameEntry("cursors\\cursor0\\", "cursors\\arrow\\");
        p.package->RenameEntry("objects\\character0\\", "objects\\hero\\");
        p.package->RenameEntry("objects\\subject0\\", "objects\\key\\");
        p.package->RenameEntry("objects\\object0\\", "objects\\box\\");
        p.package->SavePictures({}, "objects\\key\\key.dxg");
        p.package->SavePictures({}, "rooms\\hall\\hall.dxg");

        p.prefs.mainchar = "hero";
        p.prefs.defcursor = p.prefs.handcursor = "arrow";
        p.prefs.menuroom = "attic";
        p.inventory.shells[0].used = 1;
        p.inventory.shells[0].objname = "key";
        p.inventory.objects[0].objname = "key";
        p.musics.Edit(0) = tmusicrec{"theme", ""};

        troomrec& hall = p.rooms.Edit(0) = NewRoomRecord("hall");
        hall.music = "theme";
        hall.background = "hall.dxg";
        hall.objects[0].objname = "hero";
        hall.objects[1].objname = "key";
        hall.zones[0].used = 1;
        hall.zones[0].destroom = "attic";
        hall.zones[0].destpath = "stairs";
        hall.zones[0].cursor = "arrow";
        troomrec& attic = p.rooms.Edit(1) = NewRoomRecord("attic");
        attic.paths[0] = tpathrec{"stairs", "<nochange>", 1, 1, 2, 2};
        attic.paths[1] = tpathrec{"window", "<nochange>", 3, 3, 4, 4};
        attic.zones[0].used = 1;
        attic.zones[0].destroom = "hall";

        tobjrec& key = p.objects.Edit(1);
        key.sprite = key.invsprite = "key.dxg";
        tobjrec& box = p.objects.Edit(2);
        box.resobject = "key";  // draws from the key's folder
        box.sprite = "key.dxg";
        box.events.Edit(0).event = "onusewith";
        box.events.Edit(0).str1 = "key";

        teventrec& click = p.objects.Edit(0).events.Edit(0);
        click.event = "onclick";
        const tactionrec actions[] = {
            {"deleteobj", "key", "<actual>"},
            {"changeroom", "attic", "stairs"},
            {"changecur", "<self>", "hall", "arrow"},
            {"changemusic", "hall", "theme"},
            {"changespr", "<self>", "key", "<actual>", "key.dxg"},
            {"changebg", "hall", "hall.dxg"},
            {"changexy", "hero", "hall"},
        };
        for (std::size_t i = 0; i < std::size(actions); ++i) click.actions.Edit(i) = actions[i];
        document_->Reset();
    }

    Project& game() { return *game_; }
    ProjectDocument& doc() { return *document_; }
    QUndoStack& stack() { return *document_->stack(); }

    Snapshot Take() const {
        Snapshot s;
        const Project& p = *game_;
        auto add = [&](RecordRef ref) { s.records.push_back(StoredRecord(p, ref)); };
        // The game's items sit in the first slots; the empty ones after them are never renamed.
        for (int i = 0; i < 4; ++i) add(ObjectRef(i));
        for (int i = 0; i < 4; ++i) add(RoomRef(i));
        for (int i = 0; i < static_cast<int>(kCursorSlots); ++i) add(CursorRef(i));
        for (int i = 0; i < static_cast<int>(kMusicSlots); ++i) add(MusicRef(i));
        add(InventoryRef());
        add(PrefsRef());
        s.entries = p.package->EntryNames();
        std::sort(s.entries.begin(), s.entries.end());
        return s;
    }

    // Names that match nothing, as the linter reports them.
    std::vector<lint::Finding> Dangling() const {
        lint::GameView view(*game_);
        std::vector<lint::Finding> found;
        lint::CheckNames(view, lint::CollectReferences(view), found);
        return found;
    }

    void Rename(const ItemRename& rename, bool everywhere) {
        doc().Push(std::make_unique<RenameItemCommand>(
            game(), rename, lint::RenameRecords(game(), rename, everywhere), "Rename"));
    }

    std::unique_ptr<Project> game_;
    std::unique_ptr<ProjectDocument> document_;
};

ItemRename PictureSet(std::string folder, std::string oldname, std::string newname) {
    ItemRename rename{RenameKind::PictureSet, std::move(oldname), std::move(newname)};
    rename.folder = std::move(folder);
    return rename;
}

struct Case {
    ItemRename rename;
    std::vector<std::string> places;  // as the dialog lists them
    std::string entry;                // an entry that moves with the item, by its new name
};

const Case kCases[] = {
    {{RenameKind::Object, "key", "brass key", 1},
     {"inventory cell 0: objname", "inventory object 0: objname", "room \"hall\" object 1: objname",
      "object \"box\": resobject", "object \"box\" event 0: onusewith str1",
      "object \"hero\" event 0 action 0: deleteobj str1",
      "object \"hero\" event 0 action 4: changespr str2"},
     "objects\\brass key\\key.dxg"},
    {{RenameKind::Object, "hero", "anna", 0},
     {"preferences: mainchar", "room \"hall\" object 0: objname"},
     "objects\\anna\\waves.dxw"},
    {{RenameKind::Room, "hall", "lobby", 0},
     {"room \"attic\" zone 0: destroom", "object \"hero\" event 0 action 2: changecur str2",
      "object \"hero\" event 0 action 3: changemusic str1",
      "object \"hero\" event 0 action 5: changebg str1",
      "object \"hero\" event 0 action 6: changexy str2"},
     "rooms\\lobby\\hall.dxg"},
    {{RenameKind::Room, "attic", "loft", 1},
     {"preferences: menuroom", "room \"hall\" zone 0: destroom",
      "object \"hero\" event 0 action 1: changeroom str1"},
     ""},
    {{RenameKind::Cursor, "arrow", "pointer", 0},
     {"preferences: defcursor", "preferences: handcursor", "room \"hall\" zone 0: cursor",
      "object \"hero\" event 0 action 2: changecur str3"},
     "cursors\\pointer\\sprite.dxg"},
    {{RenameKind::Music, "theme", "march", 0},
     {"room \"hall\": music", "object \"hero\" event 0 action 3: changemusic str2"},
     ""},
    {{RenameKind::Path, "stairs", "ladder", 1, 0},
     {"room \"hall\" zone 0: destpath", "object \"hero\" event 0 action 1: changeroom str2"},
     ""},
    {PictureSet("objects\\key\\", "key.dxg", "gold.dxg"),
     {"object \"box\": sprite", "object \"hero\" event 0 action 4: changespr str4"},
     "objects\\key\\gold.dxg"},
    {PictureSet("rooms\\hall\\", "hall.dxg", "dusk.dxg"),
     {"object \"hero\" event 0 action 5: changebg str2"},
     "rooms\\hall\\dusk.dxg"},
};

std::string Label(const ItemRename& r) {
    return r.oldname + " -> " + r.newname;
}

TEST_F(RenameEverywhereTest, TheFixtureNamesNothingMissing) {
    EXPECT_EQ(Dangling(), std::vector<lint::Finding>{});
}

TEST_F(RenameEverywhereTest, EveryPlaceFollowsAndOneUndoBringsAllBack) {
    const Snapshot before = Take();
    for (const Case& c : kCases) {
        SCOPED_TRACE(Label(c.rename));
        EXPECT_EQ(lint::PlacesNaming(game(), c.rename), c.places);
        Rename(c.rename, true);
        EXPECT_EQ(stack().count(), 1);
        EXPECT_EQ(Dangling(), std::vector<lint::Finding>{});
        ItemRename back = c.rename;
        std::swap(back.oldname, back.newname);
        EXPECT_TRUE(lint::PlacesNaming(game(), c.rename).empty());
        EXPECT_EQ(lint::PlacesNaming(game(), back).size(), c.places.size());
        if (!c.entry.empty()) {
            EXPECT_TRUE(game().package->HasEntry(c.entry));
        }
        const Snapshot after = Take();

        stack().undo();
        EXPECT_TRUE(Take() == before);
        stack().redo();
        EXPECT_TRUE(Take() == after);
        stack().undo();
        stack().clear();
    }
}

TEST_F(RenameEverywhereTest, OnlyThisRenamesTheItemAlone) {
    const Snapshot before = Take();
    for (const Case& c : kCases) {
        SCOPED_TRACE(Label(c.rename));
        Rename(c.rename, false);
        const Snapshot after = Take();
        // Besides the moved entry, one record changed: the one the item is part of.
        int changed = 0;
        for (std::size_t i = 0; i < before.records.size(); ++i)
            changed += before.records[i] != after.records[i];
        EXPECT_EQ(changed, 1);
        if (!c.entry.empty()) {
            EXPECT_TRUE(game().package->HasEntry(c.entry));
        }
        // Every place still holds the old name, which now names nothing.
        EXPECT_EQ(lint::PlacesNaming(game(), c.rename).size(), c.places.size());
        EXPECT_FALSE(Dangling().empty());
        stack().undo();
        EXPECT_TRUE(Take() == before);
        stack().clear();
    }
}

// A window's own record, changed in other fields too, is renamed in the same one step.
TEST_F(RenameEverywhereTest, TheWindowsOwnChangesGoInTheSameStep) {
    const ItemRename rename{RenameKind::Object, "hero", "anna", 0};
    ChangedRecords edits;
    tobjrec hero = game().objects[0];
    hero.hint = "The hero";
    hero.name = "anna";
    edits.objects.emplace(0, hero);
    const ChangedRecords records = lint::RenameRecords(game(), rename, true, edits);
    doc().Push(std::make_unique<RenameItemCommand>(game(), rename, records, "Object editor"));
    EXPECT_EQ(game().objects[0].hint, "The hero");
    EXPECT_EQ(game().objects[0].events[0].actions[6].str1, "anna");  // its own script follows
    EXPECT_EQ(game().prefs.mainchar, "anna");
    EXPECT_EQ(stack().count(), 1);
}

// The names in the item's own record are part of it: they follow even when only it is renamed,
// and the question does not list them.
TEST_F(RenameEverywhereTest, TheItemsOwnRecordFollowsItAlways) {
    Rename({RenameKind::Object, "hero", "anna", 0}, false);
    EXPECT_EQ(game().objects[0].events[0].actions[6].str1, "anna");
    EXPECT_EQ(game().prefs.mainchar, "hero");
    stack().undo();
    Rename(PictureSet("objects\\key\\", "key.dxg", "gold.dxg"), false);
    EXPECT_EQ(game().objects[1].sprite, "gold.dxg");
    EXPECT_EQ(game().objects[1].invsprite, "gold.dxg");
    EXPECT_EQ(game().objects[2].sprite, "key.dxg");  // the box's, from the key's folder
}

// "<self>" is not a written name: it keeps following its owner whatever the owner is called.
TEST_F(RenameEverywhereTest, SelfStaysSelf) {
    Rename({RenameKind::Object, "hero", "anna", 0}, true);
    EXPECT_EQ(game().objects[0].events[0].actions[2].str1, "<self>");
    EXPECT_EQ(game().objects[0].events[0].actions[4].str1, "<self>");
}

// A picture set of another object's folder is not the object's own file of the same name.
TEST_F(RenameEverywhereTest, APictureSetIsKnownByItsFolder) {
    game().objects.Edit(2).invsprite = "key.dxg";  // the box's own folder, not the key's
    Rename(PictureSet("objects\\key\\", "key.dxg", "gold.dxg"), true);
    EXPECT_EQ(game().objects[2].sprite, "gold.dxg");  // drawn from the key's folder
    EXPECT_EQ(game().objects[2].invsprite, "key.dxg");
}

// The entry's new name is taken: nothing changes, and the error says why.
TEST_F(RenameEverywhereTest, ATakenFolderRefusesTheWholeRename) {
    game().package->SaveBytes(Bytes{1}, "objects\\anna\\note.txt");
    const Snapshot before = Take();
    const ItemRename rename{RenameKind::Object, "hero", "anna", 0};
    EXPECT_ANY_THROW(Rename(rename, true));
    EXPECT_TRUE(Take() == before);
    EXPECT_EQ(stack().count(), 0);
}

}  // namespace
}  // namespace ondrel::editor
