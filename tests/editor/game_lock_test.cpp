/*
 * Exercises LockGame across processes. A child created by fork holds a game's lock while the
 * parent checks what a second caller is told, and killing the child frees the lock. A lock that
 * names a process which no longer runs is taken over. Within one process, LockGame hands back the
 * same lock, and the lock file goes away when the last reference does.
 */
#include "project/game_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "game_fixture.h"

namespace ondrel::editor {
namespace {

using testing::GameFolderTest;

class GameLockTest : public GameFolderTest {
  protected:
    // Runs `hold` in a child process that then waits to be killed; returns once it has run.
    pid_t InChild(const std::function<void()>& hold) {
        // The pipe makes the parent wait until hold has run in the child.
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        pid_t child = fork();
        if (child == 0) {
            hold();
            (void)!write(ready[1], "x", 1);
            // The child never returns into the test, so whatever it holds stays held until Kill.
            for (;;) pause();
        }
        char c;
        EXPECT_EQ(read(ready[0], &c, 1), 1);
        close(ready[0]);
        close(ready[1]);
        return child;
    }
    void Kill(pid_t child) {
        // SIGKILL skips any cleanup in the child; waitpid then reaps it.
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
};

TEST_F(GameLockTest, ASecondEditorIsToldWhoHoldsTheGameUntilThatOneIsKilled) {
    const std::string game = PathOf("game.adg");
    // Held until the child is killed, which is what frees it.
    pid_t editor = InChild([&] { new std::shared_ptr<GameLock>(LockGame(game).lock); });
    LockResult second = LockGame(game);
    EXPECT_EQ(second.lock, nullptr);
    EXPECT_EQ(second.holder.pid, editor);
    EXPECT_FALSE(second.holder.host.empty());

    Kill(editor);
    LockResult after = LockGame(game);
    ASSERT_NE(after.lock, nullptr);
    std::string pid;
    // The lock file's first word is the holding process's id, which is now this process's.
    std::ifstream(LockFileOf(game)) >> pid;
    EXPECT_EQ(pid, std::to_string(getpid()));
}

TEST_F(GameLockTest, ALockWhoseNamedEditorIsGoneIsTakenOver) {
    const std::string game = PathOf("game.adg");
    // A child that exits at once and is reaped gives a pid that names no running process.
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    // Some other program holds the file, naming an editor that no longer runs.
    pid_t holder = InChild([&] {
        int fd = open(LockFileOf(game).c_str(), O_RDWR | O_CREAT, 0644);
        // The file is held with flock and names the gone pid on this host, yet LockGame is
        // expected to take it.
        flock(fd, LOCK_EX);
        char host[256] = {};
        gethostname(host, sizeof host - 1);
        std::string text = std::to_string(gone) + " " + host + "\n";
        (void)!write(fd, text.data(), text.size());
    });
    LockResult taken = LockGame(game);
    EXPECT_NE(taken.lock, nullptr);
    Kill(holder);
}

TEST_F(GameLockTest, OneProcessSharesItsLockAndTheFileGoesWithIt) {
    const std::string game = PathOf("game.adg");
    {
        LockResult first = LockGame(game);
        LockResult again = LockGame(game);
        ASSERT_NE(first.lock, nullptr);
        // A second call in the same process returns the very same lock.
        EXPECT_EQ(again.lock, first.lock);
        EXPECT_TRUE(std::filesystem::exists(LockFileOf(game)));
    }
    // Both results were dropped with the scope, and the lock file went with them.
    EXPECT_FALSE(std::filesystem::exists(LockFileOf(game)));
    EXPECT_EQ(LockFileOf(game).filename(), "game.adg.lock");
}

}  // namespace
}  // namespace ondrel::editor
