// The main window keeps an author's work safe: nothing reaches the game file before Save, a
// game open in another editor opens only read-only, a game changed on disk is not replaced
// unasked, and a killed editor's changes are offered back.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTest>
#include <fstream>

#include "commands/item_commands.h"
#include "frame/tmainform.h"
#include "ondrel/record_file.h"
#include "project/click_wave.h"
#include "project/items.h"
#include "project/load_project.h"
#include "project/new_game.h"
#include "project/recovery.h"
#include "project/save_game.h"
#include "when_shown.h"

namespace ondrel::editor {

using testing::AnswerMessage;
using Bytes = std::vector<uint8_t>;

// Each test starts from the saved game that init makes, with one object, object0, whose sprite
// entry holds the bytes 1, 2, 3.
class GameSafetyTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> temp_;
    QString PathOf(const QString& file) const { return temp_->filePath(file); }
    std::string Folder() const { return temp_->path().toStdString(); }
    std::string Game() const { return PathOf("game.adg").toStdString(); }

    // Runs `act` in a child process that is then killed, as a crash would end an editor.
    static void KilledProcess(const std::function<void()>& act, pid_t* running = nullptr) {
        // The pipe makes the parent wait until act has run in the child.
        int ready[2];
        QCOMPARE(pipe(ready), 0);
        pid_t child = fork();
        if (child == 0) {
            act();
            (void)!write(ready[1], "x", 1);
            // When running is given, the child pauses so what it holds stays held, and the caller
            // kills it later; otherwise it kills itself at once.
            if (running) for (;;) pause();
            raise(SIGKILL);
        }
        char c;
        QCOMPARE(read(ready[0], &c, 1), ssize_t(1));
        close(ready[0]);
        close(ready[1]);
        // The killed child is reaped here unless its pid is handed back to the caller.
        if (running)
            *running = child;
        else
            waitpid(child, nullptr, 0);
    }

  private Q_SLOTS:
    void init() {
        temp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(temp_->isValid());
        // Anything the editor keeps under the XDG state folder stays inside this test's scratch
        // folder.
        setenv("XDG_STATE_HOME", PathOf("state").toUtf8().constData(), 1);
        const Bytes click = ClickWave();
        std::ofstream(PathOf("click.wav").toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(click.data()), std::streamsize(click.size()));
        Project game = editor::NewGame(Game());
        editor::AddItem(game, Category::Objects);
        // Distinct bytes, so a later check can tell that the original entry came back.
        game.package->SaveBytes(Bytes{1, 2, 3}, "objects\\object0\\sprite0.dxg");
        SaveGame(game);
    }

    void aRemoveAnsweredNoLeavesTheGameFile() {
        const Bytes saved = ReadFileBytes(Game());
        {
            Project project;
            Tmainform frame(project, Folder());
            QVERIFY(frame.OpenGameFile(PathOf("game.adg")));
            frame.show();
            // The removal goes through the document's undo stack; it changes the package in memory
            // but not the file.
            frame.document().Push(RemoveItemCommand(project, Table::Objects, "object0"));
            QVERIFY(!project.package->HasEntry("objects\\object0\\sprite0.dxg"));
            QCOMPARE(ReadFileBytes(Game()), saved);
            // No answers the question shown on close, so the removal is never saved.
            AnswerMessage(QMessageBox::No);
            QVERIFY(frame.close());
        }
        QCOMPARE(ReadFileBytes(Game()), saved);
        Project reopened = LoadProject(Game());
        QCOMPARE(reopened.objects[0].name, std::string("object0"));
        QCOMPARE(reopened.package->ReadEntry("objects\\object0\\sprite0.dxg"), (Bytes{1, 2, 3}));
    }

    void aSecondEditorIsWarnedAndOpensReadOnlyOrNot() {
        pid_t other = 0;
        // Another process holds the game's lock and keeps running; its pid lands in other.
        KilledProcess([&] { new std::shared_ptr<GameLock>(LockGame(Game()).lock); }, &other);
        Project project;
        Tmainform frame(project, Folder());

        QString question;
        // Cancel declines to open the game; the question text is kept for the check.
        AnswerMessage(QMessageBox::Cancel, &question);
        QVERIFY(!frame.OpenGameFile(PathOf("game.adg")));
        QCOMPARE(question,
                 "game.adg is open in another Ondrel editor (process " + QString::number(other) + ")");
        QVERIFY(!project.IsOpen());

        // Open opens the game read-only, with Save disabled.
        AnswerMessage(QMessageBox::Open);
        QVERIFY(frame.OpenGameFile(PathOf("game.adg")));
        QCOMPARE(frame.windowTitle(), QString("Ondrel 1.01 - game.adg (read-only)"));
        QVERIFY(!frame.findChild<QAction*>("Save")->isEnabled());
        project.prefs.caption = "not to be saved";
        QString refusal;
        // The refusal to save a read-only game is answered with Ok, and its text is kept.
        AnswerMessage(QMessageBox::Ok, &refusal);
        QVERIFY(!frame.SaveGame());
        QVERIFY(refusal.contains("read-only"));
        // The file still has the caption NewGame gave it.
        QCOMPARE(LoadProject(Game()).prefs.caption, std::string("New game"));

        // Killing the holder frees the lock.
        kill(other, SIGKILL);
        waitpid(other, nullptr, 0);
        Project next;
        Tmainform after(next, Folder());
        QVERIFY(after.OpenGameFile(PathOf("game.adg")));  // the holder is gone: no question
        QCOMPARE(after.windowTitle(), QString("Ondrel 1.01 - game.adg"));
        QVERIFY(after.findChild<QAction*>("Save")->isEnabled());
    }

    void aGameChangedOnDiskIsNotReplacedUnasked() {
        Project project;
        Tmainform frame(project, Folder());
        QVERIFY(frame.OpenGameFile(PathOf("game.adg")));
        {
            // Saved behind the open editor's back while it holds the game.
            Project elsewhere = LoadProject(Game());  // another program saves the game
            elsewhere.prefs.caption = "theirs";
            SaveGame(elsewhere);
        }
        const Bytes theirs = ReadFileBytes(Game());
        project.prefs.caption = "mine";
        QString question;
        // No keeps the other program's save.
        AnswerMessage(QMessageBox::No, &question);
        QVERIFY(!frame.SaveGame());
        QVERIFY2(question.startsWith("game.adg was changed on disk"), qPrintable(question));
        QCOMPARE(ReadFileBytes(Game()), theirs);

        // Yes replaces the file with this editor's project.
        AnswerMessage(QMessageBox::Yes);
        QVERIFY(frame.SaveGame());
        QCOMPARE(LoadProject(Game()).prefs.caption, std::string("mine"));
        QVERIFY(frame.SaveGame());  // its own save is no change on disk: no question
    }

    void aKilledEditorsChangesAreOfferedBack() {
        const Bytes saved = ReadFileBytes(Game());
        // Each call runs an editor in a child that loads with the kept work folder, changes the
        // caption, removes object0, keeps its working state and is killed before any save.
        auto killededitor = [&](const std::string& caption) {
            KilledProcess([&] {
                // Never destroyed: the kill comes first.
                Project& game = *new Project(LoadProject(Game(), {}, KeptWorkFolder(Game())));
                game.prefs.caption = caption;
                RemoveItem(game, Table::Objects, "object0");
                KeepWorkingState(game, true);
            });
        };
        killededitor("unsaved work");
        // The killed editor never wrote the game file.
        QCOMPARE(ReadFileBytes(Game()), saved);
        {
            Project project;
            Tmainform frame(project, Folder());
            QString question;
            // Yes takes the kept changes back.
            AnswerMessage(QMessageBox::Yes, &question);
            QVERIFY(frame.OpenGameFile(PathOf("game.adg")));
            QCOMPARE(question, QString("Recover unsaved changes of game.adg?"));
            QCOMPARE(project.prefs.caption, std::string("unsaved work"));
            QVERIFY(!project.package->HasEntry("objects\\object0\\sprite0.dxg"));
            // Recovered changes count as unsaved, so they still have to be saved.
            QVERIFY(frame.document().HasUnsavedChanges());
            QVERIFY(frame.tree()->findItems("object0", Qt::MatchRecursive).isEmpty());
            QVERIFY(frame.SaveGame());
        }
        QCOMPARE(LoadProject(Game()).prefs.caption, std::string("unsaved work"));

        killededitor("discarded work");
        Project project;
        Tmainform frame(project, Folder());
        // Discard drops the second killed editor's changes.
        AnswerMessage(QMessageBox::Discard);
        QVERIFY(frame.OpenGameFile(PathOf("game.adg")));
        QCOMPARE(project.prefs.caption, std::string("unsaved work"));  // as saved above
        QVERIFY(!frame.document().HasUnsavedChanges());
        // No left work remains after the discard.
        QVERIFY(!FindLeftWork(Game()));
    }
};

}  // namespace ondrel::editor

QTEST_MAIN(ondrel::editor::GameSafetyTest)
#include "game_safety_qtest.moc"
