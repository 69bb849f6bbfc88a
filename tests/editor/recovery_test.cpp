/*
 * Checks that work left by an editor process killed before saving can be found, recovered or
 * dropped on the next start. The fixture points XDG_STATE_HOME at a state folder inside the test
 * folder and saves a game with one object and a sprite entry, keeping the file's bytes in saved_
 * so a test can show the kill left the game file untouched. KilledEditor forks a child that loads
 * the game with a kept work folder, records its working state, applies an edit, records again and
 * kills itself. The tests then look for left work with FindLeftWork, recover it with
 * RecoverProject and count the folders under RecoveryFolder.
 */
#include "project/recovery.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game_fixture.h"
#include "ondrel/record_file.h"
#include "project/items.h"
#include "project/load_project.h"

namespace ondrel::editor {
namespace {

using testing::GameFolderTest;
using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

class RecoveryTest : public GameFolderTest {
  protected:
    // The variable is redirected before the game is saved or loaded, so every kept work folder
    // made in a test lands under the test's own state folder.
    void SetUp() override {
        GameFolderTest::SetUp();
        const char* old = getenv("XDG_STATE_HOME");
        if (old) oldstate_ = old;
        setenv("XDG_STATE_HOME", PathOf("state").c_str(), 1);
        Project game = SavedNewGame();
        AddItem(game, Category::Objects);
        game.package->SaveBytes(Bytes{1, 2, 3}, "objects\\object0\\sprite0.dxg");
        SaveGame(game);
        saved_ = ReadFileBytes(PathOf("game.adg"));
    }
    void TearDown() override {
        if (oldstate_.empty())
            unsetenv("XDG_STATE_HOME");
        else
            setenv("XDG_STATE_HOME", oldstate_.c_str(), 1);
        GameFolderTest::TearDown();
    }

    // An editor that opens the game, makes `edit` and is killed before it can save or clean up.
    void KilledEditor(const std::function<void(Project&)>& edit, bool unsaved = true) {
        // Only the child runs the editor steps. SIGKILL ends it at once without running
        // destructors, so the Project is never closed normally and its work folder stays behind as
        // after a crash.
        pid_t child = fork();
        if (child == 0) {
            Project game = LoadProject(PathOf("game.adg"), {}, KeptWorkFolder(PathOf("game.adg")));
            // The first call, with false, records a saved state, so the only unsaved work the
            // folder can hold is what edit changes and the second call records.
            KeepWorkingState(game, false);
            edit(game);
            KeepWorkingState(game, unsaved);
            raise(SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // The child must have ended by a signal; a normal exit would mean the kill was never
        // reached.
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    std::size_t KeptFolders() {
        std::error_code ec;
        // With the error_code overload, a recovery folder that does not exist yields an end
        // iterator, so the count is 0 instead of an exception.
        return std::distance(fs::directory_iterator(*RecoveryFolder(), ec), fs::directory_iterator());
    }

    std::string oldstate_;
    Bytes saved_;
};

// Changes prefs, the language list, the sound list, the object table and the package, so the
// recovery test can check that records and package entries all come back.
void RemoveChestAndRetitle(Project& game) {
    game.prefs.caption = "Recovered";
    game.languages.push_back("text=\"hello\" ");
    game.sounds.items.pop_back();
    RemoveItem(game, Table::Objects, "object0");
    game.package->SaveBytes(Bytes{7}, "rooms\\hall\\bg.dxg");
}

TEST_F(RecoveryTest, AKilledEditorsChangesComeBackInTheNextOne) {
    KilledEditor(RemoveChestAndRetitle);
    EXPECT_EQ(ReadFileBytes(PathOf("game.adg")), saved_);  // the kill left the game as saved

    std::optional<WorkFolder> left = FindLeftWork(PathOf("game.adg"));
    ASSERT_TRUE(left);
    {
        // The found work folder is moved into the recovered project, which holds it from then on;
        // that is why the next FindLeftWork finds nothing.
        Project game = RecoverProject(PathOf("game.adg"), std::move(*left));
        EXPECT_EQ(game.prefs.caption, "Recovered");
        EXPECT_EQ(game.languages.back(), "text=\"hello\" ");
        EXPECT_EQ(game.sounds.items.size(), 2u);
        EXPECT_EQ(FindSlot(game.objects, "object0"), -1);
        EXPECT_FALSE(game.package->HasEntry("objects\\object0\\sprite0.dxg"));
        EXPECT_EQ(game.package->ReadEntry("rooms\\hall\\bg.dxg"), Bytes{7});
        EXPECT_TRUE(game.HasUnsavedChanges());
        // Held now: not offered to anyone else.
        EXPECT_FALSE(FindLeftWork(PathOf("game.adg")));
        SaveGame(game);
    }  // closed normally: nothing left to offer
    EXPECT_FALSE(FindLeftWork(PathOf("game.adg")));
    EXPECT_EQ(KeptFolders(), 0u);
    Project reopened = LoadProject(PathOf("game.adg"));
    EXPECT_EQ(reopened.prefs.caption, "Recovered");
    EXPECT_EQ(reopened.package->ReadEntry("rooms\\hall\\bg.dxg"), Bytes{7});
}

// Nothing to offer back while everything is saved: the tables reach the kept folder with the
// first unsaved change.
TEST_F(RecoveryTest, TablesAreKeptFromTheFirstUnsavedChange) {
    Project game = LoadProject(PathOf("game.adg"), {}, KeptWorkFolder(PathOf("game.adg")));
    const std::string folder = game.workfolder.path();
    KeepWorkingState(game, false);
    for (const char* file : kRecordFiles) EXPECT_FALSE(fs::exists(folder + file)) << file;
    game.prefs.caption = "Changed";
    KeepWorkingState(game, true);
    for (const char* file : kRecordFiles) EXPECT_TRUE(fs::exists(folder + file)) << file;
    EXPECT_EQ(ReadSingleRecord<tprefsrec>(ReadFileBytes(folder + "prefs.dat"), "prefs.dat").caption,
              "Changed");
}

TEST_F(RecoveryTest, DiscardedOrUnchangedLeftWorkIsRemoved) {
    KilledEditor(RemoveChestAndRetitle);
    ASSERT_EQ(KeptFolders(), 1u);
    FindLeftWork(PathOf("game.adg"));  // found and dropped: discarded
    EXPECT_EQ(KeptFolders(), 0u);
    EXPECT_FALSE(FindLeftWork(PathOf("game.adg")));

    KilledEditor([](Project&) {}, false);  // nothing unsaved when it died
    EXPECT_FALSE(FindLeftWork(PathOf("game.adg")));
    EXPECT_EQ(KeptFolders(), 0u);
    EXPECT_EQ(ReadFileBytes(PathOf("game.adg")), saved_);
}

// With the killed editor's folder and the running editor's folder there are two, yet nothing is
// offered for other.adg while its editor holds it, and the killed editor's work for game.adg is
// still offered.
TEST_F(RecoveryTest, AnotherGamesOrARunningEditorsWorkIsLeftAlone) {
    KilledEditor(RemoveChestAndRetitle);
    Project other = SavedNewGame("other.adg");
    EXPECT_FALSE(FindLeftWork(PathOf("other.adg")));
    Project open = LoadProject(PathOf("other.adg"), {}, KeptWorkFolder(PathOf("other.adg")));
    KeepWorkingState(open, true);
    EXPECT_FALSE(FindLeftWork(PathOf("other.adg")));  // its editor runs
    EXPECT_EQ(KeptFolders(), 2u);
    EXPECT_TRUE(FindLeftWork(PathOf("game.adg")));
}

}  // namespace
}  // namespace ondrel::editor
