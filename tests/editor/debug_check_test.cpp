/*
 * Tests the log from RunDebugCheck: the ordered progress and error lines it writes for a project,
 * and its checkok flag. The fixture builds a game that passes. Each test breaks one part of it and
 * compares the whole log, or just its last lines, with the expected text. The logs show sections
 * for cursors, inventory and the main character's start room, followed by per-object checks.
 */
#include "project/debug_check.h"
#include "game_fixture.h"
#include "project/items.h"

namespace ondrel::editor {
namespace {

using testing::GameFolderTest;
using Log = std::vector<std::string>;

class DebugCheckTest : public GameFolderTest {
  protected:
    // A game that passes: cursors with pictures, a panel picture, a main character in a room.
    Project PassingGame() {
        Project game = SavedNewGame();
        PictureSet one;
        // A set with one item, even with no PNG bytes, is what the check needs to see a sprite
        // that is not empty.
        one.items.push_back(PictureItem{"p", true, 0, 0, 0, 0, 0, {}});
        AddItem(game, Category::Cursors);
        AddItem(game, Category::Cursors);
        game.package->SavePictures(one, "cursors\\cursor0\\sprite.dxg");
        game.package->SavePictures(one, "cursors\\cursor1\\sprite.dxg");
        // inv.dxg is the panel picture that the inventory section reads.
        game.package->SavePictures(one, "inv.dxg");
        game.prefs.defcursor = "cursor0";
        game.prefs.handcursor = "cursor1";
        AddItem(game, Category::Characters);
        tobjrec& hero = game.objects.Edit(0);
        // All eight walk and stand fields of the main character point at one sprite name.
        for (auto* field : {&hero.walkleft, &hero.walkright, &hero.walkup, &hero.walkdown,
                            &hero.standup, &hero.standdown, &hero.standleft, &hero.standright})
            *field = "sprite0.dxg";
        game.prefs.mainchar = "character0";
        AddItem(game, Category::Rooms);
        // Placing character0 in room0's object slot 3 gives the main character a start room.
        game.rooms.Edit(0).objects[3].objname = "character0";
        return game;
    }
};

TEST_F(DebugCheckTest, ANewGameLacksCursorsPanelAndMainCharacter) {
    Project game = SavedNewGame();
    DebugLog log = RunDebugCheck(game);
    // The check goes on past each error, so every section of a new game reports its own problem,
    // and no "Done" is written after a section with errors.
    const Log expected = {
        "Starting debug...",
        "Checking cursors",
        "Error: Default cursor not set",
        "Error: Hand cursor not set",
        "Checking inventory",
        "Error: Inventory has an empty sprite",
        "Checking main character and startroom",
        "Error: Main character not set",
    };
    EXPECT_EQ(log.lines, expected);
    EXPECT_FALSE(log.checkok);
}

TEST_F(DebugCheckTest, APassingGameLogsOnlyProgress) {
    Project game = PassingGame();
    DebugLog log = RunDebugCheck(game);
    // Even in a passing game, the last section writes no "Done".
    const Log expected = {"Starting debug...",
                          "Checking cursors",
                          "Done",
                          "Checking inventory",
                          "Done",
                          "Checking main character and startroom"};
    EXPECT_EQ(log.lines, expected);
    EXPECT_TRUE(log.checkok);
}

TEST_F(DebugCheckTest, CursorsMustExistAndHavePictures) {
    Project game = PassingGame();
    game.prefs.defcursor = "nosuch";
    game.package->SavePictures({}, "cursors\\cursor1\\sprite.dxg");
    DebugLog log = RunDebugCheck(game);
    // Inventory passes here but writes no "Done"; in these logs, "Done" appears only while no
    // error has been logged yet.
    const Log expected = {"Starting debug...",
                          "Checking cursors",
                          "Error: Default cursor does not exist",
                          "Error: Hand cursor has an empty sprite",
                          "Checking inventory",
                          "Checking main character and startroom"};
    EXPECT_EQ(log.lines, expected);
}

TEST_F(DebugCheckTest, MainCharacterMustExistAndStandInARoom) {
    struct Case {
        std::string mainchar;
        bool inroom;
        std::string error;
    };
    const Case cases[] = {
        {"nobody", true, "Error: Main character does not exist"},
        {"character0", false, "Error: Start room not found"},
    };
    for (const auto& c : cases) {
        Project game = PassingGame();
        game.prefs.mainchar = c.mainchar;
        // Clearing the slot's object name takes the character out of the room.
        if (!c.inroom) game.rooms.Edit(0).objects[3].objname.clear();
        DebugLog log = RunDebugCheck(game);
        EXPECT_EQ(log.lines.back(), c.error);
        EXPECT_FALSE(log.checkok);
    }
}

TEST_F(DebugCheckTest, AMainCharacterInAnEmptiedRoomHasNoStartRoom) {
    Project game = PassingGame();
    game.rooms.Edit(0).name.clear();
    // A room whose name is cleared is not found as the start room, even though the character is
    // still in its slot.
    EXPECT_EQ(RunDebugCheck(game).lines.back(), "Error: Start room not found");
}

TEST_F(DebugCheckTest, ObjectsAreCheckedInSlotOrderByKind) {
    Project game = PassingGame();
    AddItem(game, Category::Characters);  // character1, slot 1
    game.objects.Edit(1).walkleft = "left.dxg";
    AddItem(game, Category::Subjects);  // subject0, slot 2
    game.objects.Edit(2).invsprite = "inv.dxg";
    AddItem(game, Category::Weapons);                               // never tested
    AddItem(game, Category::Objects);                               // object0, slot 4
    // Unknown kinds are skipped.
    game.objects.Edit(5) = NewObjectRecord("door", "door", game.prefs);

    DebugLog log = RunDebugCheck(game);
    // Skips the six progress lines a passing game writes (as in APassingGameLogsOnlyProgress),
    // leaving only the object errors that follow them.
    const Log errors(log.lines.begin() + 6, log.lines.end());
    // Errors follow slot order, 1, 2 then 4. Each kind names its own fields, and the weapon in
    // slot 3 and the unknown kind in slot 5 add nothing.
    const Log expected = {
        "Error: Object character1: walk right sprite not found",
        "Error: Object character1: walk up sprite not found",
        "Error: Object character1: walk down sprite not found",
        "Error: Object character1: stand up sprite not found",
        "Error: Object character1: stand down sprite not found",
        "Error: Object character1: stand left sprite not found",
        "Error: Object character1: stand right sprite not found",
        "Error: Subject subject0: sprite not found",
        "Error: Subject subject0: drop sprite not found",
        "Error: Object object0: sprite not found",
    };
    EXPECT_EQ(errors, expected);
    EXPECT_FALSE(log.checkok);
}

TEST_F(DebugCheckTest, ACorruptPictureSetIsReportedByName) {
    Project game = PassingGame();
    std::vector<uint8_t> junk = {'O', 'D', 'X', 'G', 1};
    // Overwrites the panel picture with bytes that cannot be read as a picture set.
    game.package->SaveBytes(junk, "inv.dxg");
    DebugLog log = RunDebugCheck(game);
    ASSERT_GE(log.lines.size(), 5u);
    EXPECT_EQ(log.lines[3], "Checking inventory");
    // The read failure is logged as an error naming the file. The unreadable set then counts as
    // empty, which adds the inventory's usual error after it.
    EXPECT_TRUE(log.lines[4].starts_with("Error: ")) << log.lines[4];
    EXPECT_NE(log.lines[4].find("inv.dxg"), std::string::npos) << log.lines[4];
    EXPECT_EQ(log.lines[5], "Error: Inventory has an empty sprite");
}

}  // namespace
}  // namespace ondrel::editor
