/*
 * Checks that GameSoundsCommand sets the game's whole WaveSet as one undo step, on a document
 * reset over a saved new game. Consecutive pushes with the same merge key, such as "sound/0",
 * merge into one step, and a merged step that ends where it began is dropped.
 */
#include "commands/game_sounds_command.h"

#include "commands/project_document.h"
#include "game_fixture.h"

namespace ondrel::editor {
namespace {

class GameSoundsCommandTest : public testing::GameFolderTest {};

// The three names typed for sound 0 share a key and make one step. Sound 1's key and the keyless
// wave change add one step each, three in all. Two undos therefore leave only the merged rename,
// whose result is "bell".
TEST_F(GameSoundsCommandTest, TypingANameIsOneStepAndAnotherKeyAnother) {
    Project game = SavedNewGame();
    ProjectDocument document(game);
    document.Reset();
    const WaveSet original = game.sounds;
    WaveSet sounds = original;
    for (const char* typed : {"b", "be", "bell"}) {
        sounds.items[0].name = typed;
        document.Push(std::make_unique<GameSoundsCommand>(game, sounds, "Rename", "sound/0"));
    }
    EXPECT_EQ(document.stack()->count(), 1);
    sounds.items[1].name = "drop";
    document.Push(std::make_unique<GameSoundsCommand>(game, sounds, "Rename", "sound/1"));
    sounds.items[2].wav = {1, 2, 3};
    document.Push(std::make_unique<GameSoundsCommand>(game, sounds, "Game sound"));
    EXPECT_EQ(document.stack()->count(), 3);

    document.stack()->undo();
    document.stack()->undo();
    EXPECT_EQ(game.sounds.items[0].name, "bell");
    EXPECT_EQ(game.sounds.items[1], original.items[1]);
    document.stack()->undo();
    EXPECT_EQ(game.sounds, original);
    document.stack()->redo();
    EXPECT_EQ(game.sounds.items[0].name, "bell");

    // Typing the old name back leaves nothing to undo.
    document.stack()->clear();
    sounds = game.sounds;
    sounds.items[0].name = "x";
    document.Push(std::make_unique<GameSoundsCommand>(game, sounds, "Rename", "sound/0"));
    sounds.items[0].name = "bell";
    document.Push(std::make_unique<GameSoundsCommand>(game, sounds, "Rename", "sound/0"));
    // "x" and then "bell" again merge into a step that changes nothing, so the stack stays empty.
    EXPECT_EQ(document.stack()->count(), 0);
}

}  // namespace
}  // namespace ondrel::editor
