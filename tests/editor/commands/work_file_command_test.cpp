/*
 * Checks that a WorkFileCommand pushed on a ProjectDocument writes its bytes into the game's work
 * folder. Undo puts back a replaced file's earlier bytes and deletes a file the command created,
 * and redo writes the new bytes again.
 */
#include <filesystem>

#include "commands/project_document.h"
#include "commands/work_file_command.h"
#include "game_fixture.h"
#include "ondrel/record_file.h"

namespace ondrel::editor {
namespace {

using Bytes = std::vector<uint8_t>;

class WorkFileCommandTest : public testing::GameFolderTest {};

TEST_F(WorkFileCommandTest, AReplacedFileComesBackAndANewOneGoes) {
    Project game = SavedNewGame();
    ProjectDocument document(game);
    const std::string theme = game.workfolder.path() + "music/theme.mid";
    WriteFileBytes(theme, Bytes{1, 2, 3});

    document.Push(std::make_unique<WorkFileCommand>(game, "music/theme.mid", Bytes{9}, "a"));
    document.Push(std::make_unique<WorkFileCommand>(game, "music/new.mid", Bytes{7, 7}, "b"));
    EXPECT_EQ(ReadFileBytes(theme), Bytes{9});
    EXPECT_EQ(ReadFileBytes(game.workfolder.path() + "music/new.mid"), (Bytes{7, 7}));

    // Undo runs in reverse push order, so new.mid goes first; it did not exist before its command,
    // so undo removes the file.
    document.stack()->undo();
    EXPECT_FALSE(std::filesystem::exists(game.workfolder.path() + "music/new.mid"));
    document.stack()->undo();
    EXPECT_EQ(ReadFileBytes(theme), (Bytes{1, 2, 3}));
    // Only the first command is waiting to be redone here, so redo rewrites theme.mid and leaves
    // new.mid absent.
    document.stack()->redo();
    EXPECT_EQ(ReadFileBytes(theme), Bytes{9});
}

}  // namespace
}  // namespace ondrel::editor
