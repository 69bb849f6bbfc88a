/*
 * Drives the editor's main window, Tmainform, with Qt Test against a Project held by each test. A
 * new temporary folder per test serves both as the game location and as the program folder, so
 * ondrel.ini, click.wav and an "engine" script placed there configure that test alone. TreeLines
 * and FindNode read the item tree as text paths, and Action finds menu actions by object name.
 * Modal boxes and file dialogs are answered by AnswerMessage or WhenShown, set up before the step
 * that shows them. The tests cover creating, opening, saving and closing games, adding and
 * removing items with undo, opening item windows, the debug check that launches the player, and
 * menu shortcuts.
 */
#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QTest>
#include <fstream>
#include <map>

#include "frame/tmainform.h"
#include "picture_fixture.h"
#include "project/click_wave.h"
#include "project/items.h"
#include "project/load_project.h"
#include "project/new_game.h"
#include "project/save_game.h"
#include "western_game.h"
#include "when_shown.h"

namespace ondrel::editor {
namespace {

using testing::AnswerMessage;
using testing::TypeFileName;
using testing::WhenShown;

// The tree as "text/icon" lines, children indented by two spaces.
QStringList TreeLines(QTreeWidget* tree) {
    QStringList lines;
    // The walk is held in a std::function because a lambda cannot refer to itself, and the walk
    // calls itself for each child.
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
        // The number after "/" is the node's Qt::UserRole value, which addSaveAndReopen uses as
        // the node's kind.
        lines << QString(depth * 2, ' ') + item->text(0) + "/" +
                     QString::number(item->data(0, Qt::UserRole).toInt());
        for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i), 0);
    return lines;
}

// Each slash-separated part is matched in turn against the children's text, starting from the top
// level. The first match wins, and a part with no match makes the result nullptr.
QTreeWidgetItem* FindNode(QTreeWidget* tree, const QString& path) {
    QStringList parts = path.split('/');
    QTreeWidgetItem* node = nullptr;
    for (const QString& part : parts) {
        QTreeWidgetItem* next = nullptr;
        int count = node ? node->childCount() : tree->topLevelItemCount();
        for (int i = 0; i < count && !next; ++i) {
            QTreeWidgetItem* child = node ? node->child(i) : tree->topLevelItem(i);
            if (child->text(0) == part) next = child;
        }
        if (!next) return nullptr;
        node = next;
    }
    return node;
}

// The lookup is by object name, so it returns nullptr when no action has that name.
QAction* Action(Tmainform& frame, const char* name) {
    return frame.findChild<QAction*>(name);
}

void WriteText(const QString& path, const std::string& text) {
    // Binary mode keeps the "\r\n" line ends and raw bytes the tests write exactly as given.
    std::ofstream(path.toStdString(), std::ios::binary) << text;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

  private:
    // This is replaced in init before every test, so nothing written in one test is seen by the
    // next.
    std::unique_ptr<QTemporaryDir> temp_;
    // Holds the altered click sound that the sounds of a newly created game must match.
    std::vector<uint8_t> clickwave_;
    QString PathOf(const QString& file) const { return temp_->filePath(file); }
    std::string Folder() const { return temp_->path().toStdString(); }

    // A saved game that passes the debug check.
    void MakePassingGame(const QString& path) {
        // Each setting below clears one of the errors listed in
        // debugCheckOfANewGameLogsAndStartsNothing: the default cursor, the hand cursor, the
        // inventory sprite and the main character.
        Project game = editor::NewGame(path.toStdString());
        // Pictures the player can draw: the check fails on one it would refuse.
        const PictureSet one = testing::OnePicture({8, 8}, Qt::white);
        editor::AddItem(game, Category::Cursors);
        game.package->SavePictures(one, "cursors\\cursor0\\sprite.dxg");
        game.package->SavePictures(one, "inv.dxg");
        game.prefs.defcursor = game.prefs.handcursor = "cursor0";
        editor::AddItem(game, Category::Rooms);
        game.objects.Edit(0) = NewObjectRecord("hero", "weapon", game.prefs);
        game.prefs.mainchar = "hero";
        // The hero is also placed in room 0, the room that
        // debugCheckStopsOnANameThatMatchesNothing later edits.
        game.rooms.Edit(0).objects[0].objname = "hero";
        SaveGame(game);
    }

  private Q_SLOTS:
    // A fresh folder per test: it stands for the program folder too, so settings never leak.
    // A new game's click sounds come from "click.wav" there; this one differs from the click the
    // editor could make itself, so a game made without the file shows.
    void init() {
        temp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(temp_->isValid());
        clickwave_ = ClickWave();
        // Flipping bits in the last byte makes the file differ from what ClickWave() returns, so
        // the check at newGameThroughTheMenu proves the file was read.
        clickwave_.back() ^= 0x5A;
        WriteText(PathOf("click.wav"), std::string(clickwave_.begin(), clickwave_.end()));
    }

    void newGameNeedsTheClickWave() {
        // The first pass leaves no click.wav at all. The second writes a RIFF header that is not a
        // wave. In both passes CreateGame must fail, name the file, and leave no open project and
        // no game file behind.
        for (const std::string& content : {std::string(), std::string("RIFF....AVI LIST")}) {
            QFile::remove(PathOf("click.wav"));
            if (!content.empty()) WriteText(PathOf("click.wav"), content);
            Project project;
            Tmainform frame(project, Folder());
            QString message;
            // The answer is set up before CreateGame because the box is shown during that call.
            AnswerMessage(QMessageBox::Ok, &message);
            QVERIFY(!frame.CreateGame(PathOf("game.adg")));
            QVERIFY2(message.contains(PathOf("click.wav")), qPrintable(message));
            QVERIFY(!project.IsOpen());
            QVERIFY(!QFileInfo::exists(PathOf("game.adg")));
        }
    }

    void startsWithoutAGame() {
        Project project;
        // A program folder that does not exist gives no settings, and the window still starts with
        // no game, a bare title and only "New game" enabled.
        Tmainform frame(project, PathOf("nosuchfolder").toStdString());
        frame.Start("");
        QCOMPARE(frame.windowTitle(), QString("Ondrel 1.01"));
        QVERIFY(!frame.tree()->isEnabled());
        QVERIFY(!Action(frame, "Save")->isEnabled());
        QVERIFY(!Action(frame, "Debug and run")->isEnabled());
        QVERIFY(Action(frame, "New game")->isEnabled());
        QVERIFY(!project.IsOpen());
    }

    void testpathWinsOverTheCommandLine() {
        MakePassingGame(PathOf("test.adg"));
        MakePassingGame(PathOf("argument.adg"));
        // The setting is written with quotes and a "\r\n" ending. The game it names is opened
        // instead of the file passed to Start.
        WriteText(PathOf("ondrel.ini"),
                  "testpath=\"" + PathOf("test.adg").toStdString() + "\"\r\n");
        Project project;
        Tmainform frame(project, Folder());
        frame.Start(PathOf("argument.adg"));
        QCOMPARE(QString::fromStdString(project.PackagePath()), PathOf("test.adg"));
        QVERIFY(frame.tree()->isEnabled());
        QVERIFY(FindNode(frame.tree(), "Objects/Weapons/hero"));
        // Named as Open names it, so the caption says which file Save writes.
        QCOMPARE(frame.windowTitle(), QString("Ondrel 1.01 - test.adg"));
    }

    void newGameThroughTheMenu() {
        Project project;
        Tmainform frame(project, Folder());
        frame.Start("");
        // The spy records each Progressed emission as a percent and a status text, which are
        // checked after the menu step.
        QSignalSpy steps(frame.dialogs().saving, &SavingDialog::Progressed);
        const QString path = PathOf("fresh");
        WhenShown<QFileDialog>([&](QFileDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QString("Create new game"));
            QCOMPARE(dialog->nameFilters(), QStringList{"Adventure games (*.adg)"});
            // The typed name has no extension. The expected package path shows that ".adg" is
            // added.
            TypeFileName(dialog, path);
        });
        Action(frame, "New game")->trigger();

        QCOMPARE(QString::fromStdString(project.PackagePath()), path + ".adg");
        // Named as Open names it, so the caption says which file Save writes.
        QCOMPARE(frame.windowTitle(), QString("Ondrel 1.01 - fresh.adg"));
        QVERIFY(frame.tree()->isEnabled());
        QVERIFY(Action(frame, "Save")->isEnabled());
        const QStringList expected = {
            "Cursors/0",    "Music/0",      "Objects/0",           "  Objects/0",
            "  Subjects/0", "  Weapons/0",  "  Characters/0",      "Rooms/0",
            "Inventory/8",  "Languages/10", "Global preferences/6"};
        // A new game has only its group nodes: four object subgroups and no items.
        QCOMPARE(TreeLines(frame.tree()), expected);

        QCOMPARE(steps.count(), 4);
        const QStringList statuses = {"Creating data files . . .",
                                      "Adding data files to archive . . .", "Adding music . . .",
                                      "Packing languages and waves . . ."};
        const QList<int> percents = {0, 40, 60, 100};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(steps[i][0].toInt(), percents[i]);
            QCOMPARE(steps[i][1].toString(), statuses[i]);
        }
        QVERIFY(!frame.dialogs().saving->isVisible());
        Package package(path.toStdString() + ".adg");
        QVERIFY(package.HasEntry("objects.dat"));
        const WaveSet sounds = package.LoadWaves("sounds.dxw");
        // A new game's sound set holds three clicks, each equal to the altered click.wav bytes.
        QCOMPARE(sounds.items.size(), std::size_t{3});
        for (const auto& sound : sounds.items) QVERIFY(sound.wav == clickwave_);
        // A game that was just created and saved counts as having no unsaved changes.
        QVERIFY(!frame.document().HasUnsavedChanges());
    }

    void openThroughTheMenu() {
        MakePassingGame(PathOf("other.adg"));
        Project project;
        Tmainform frame(project, Folder());
        frame.Start("");
        WhenShown<QFileDialog>([&](QFileDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QString("Open game file"));
            QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
            QCOMPARE(dialog->nameFilters(), QStringList{"Adventure games (*.adg)"});
            TypeFileName(dialog, PathOf("other.adg"));
        });
        Action(frame, "Open")->trigger();
        QCOMPARE(frame.windowTitle(), QString("Ondrel 1.01 - other.adg"));
        QVERIFY(frame.tree()->isEnabled());
        QVERIFY(Action(frame, "Debug and run")->isEnabled());
        QVERIFY(FindNode(frame.tree(), "Rooms/room0"));

        // Refresh tree shows what the tables hold now.
        project.rooms.Edit(0).name = "renamed";
        Action(frame, "Refresh tree")->trigger();
        QVERIFY(FindNode(frame.tree(), "Rooms/renamed"));
        QVERIFY(!FindNode(frame.tree(), "Rooms/room0"));
    }

    void overwriteAnsweredNoChangesNothing() {
        MakePassingGame(PathOf("open.adg"));
        WriteText(PathOf("taken.adg"), "keep me");
        Project project;
        Tmainform frame(project, Folder());
        QVERIFY(frame.OpenGameFile(PathOf("open.adg")));

        QString question;
        WhenShown<QFileDialog>([&](QFileDialog* dialog) {
            TypeFileName(dialog, PathOf("taken.adg"));
            // The answer is set up inside the dialog callback, after the name is typed, so it
            // answers the overwrite question that follows. "No" must leave the file, the open game
            // and the tree unchanged.
            AnswerMessage(QMessageBox::No, &question);
        });
        Action(frame, "New game")->trigger();

        QCOMPARE(question, "Overwrite existing file : " + PathOf("taken.adg") + " ?");
        std::ifstream in(PathOf("taken.adg").toStdString());
        std::string content((std::istreambuf_iterator<char>(in)), {});
        QCOMPARE(content, std::string("keep me"));
        QCOMPARE(QString::fromStdString(project.PackagePath()), PathOf("open.adg"));
        QVERIFY(FindNode(frame.tree(), "Objects/Weapons/hero"));
    }

    void addSaveAndReopen() {
        Project project;
        Tmainform frame(project, Folder());
        QVERIFY(frame.CreateGame(PathOf("game.adg")));
        QStringList opened;
        // The registered factory replaces the default window for objects. It records each name it
        // is asked for and returns a label as the window.
        frame.itemWindows().Register(ItemKind::Object, [&](const std::string& name) {
            opened << QString::fromStdString(name);
            return new QLabel(QString::fromStdString(name));
        });

        frame.tree()->setCurrentItem(FindNode(frame.tree(), "Objects/Subjects"));
        Action(frame, "Add")->trigger();
        frame.tree()->setCurrentItem(FindNode(frame.tree(), "Rooms"));
        Action(frame, "Add")->trigger();  // opens the new room's editor
        frame.tree()->setCurrentItem(FindNode(frame.tree(), "Music"));
        Action(frame, "Add")->trigger();

        QTreeWidgetItem* subject = FindNode(frame.tree(), "Objects/Subjects/subject0");
        QVERIFY(subject);
        QVERIFY(FindNode(frame.tree(), "Rooms/room0"));
        QVERIFY(FindNode(frame.tree(), "Music/music0"));
        // Only the subject went through the factory. The music item opened nothing, so the two
        // windows are the subject's label and the room editor.
        QCOMPARE(opened, QStringList{"subject0"});
        QCOMPARE(frame.documents()->subWindowList().size(), 2);
        QCOMPARE(frame.documents()->subWindowList().at(1)->widget()->windowTitle(),
                 QString("room0 - Room editor"));
        // Every node of a kind shows the kind's one icon.
        std::map<int, qint64> icons;
        // emplace stores the first icon key seen for each kind. Every later node of that kind must
        // return the same stored key.
        for (QTreeWidgetItemIterator it(frame.tree()); *it; ++it) {
            QVERIFY(!(*it)->icon(0).isNull());
            const qint64 key = (*it)->icon(0).cacheKey();
            QCOMPARE(icons.emplace((*it)->data(0, Qt::UserRole).toInt(), key).first->second, key);
        }
        QVERIFY(frame.document().HasUnsavedChanges());
        QVERIFY(frame.SaveGame());

        Project reopened;
        Tmainform second(reopened, Folder());
        QVERIFY(second.OpenGameFile(PathOf("game.adg")));
        QCOMPARE(second.windowTitle(), QString("Ondrel 1.01 - game.adg"));
        // After a save and a reopen in a second window, the tree and the records must come back
        // the same.
        QCOMPARE(TreeLines(second.tree()), TreeLines(frame.tree()));
        QCOMPARE(reopened.objects[0], project.objects[0]);
        QCOMPARE(reopened.rooms[0], project.rooms[0]);
    }

    void doubleClickOpensOnlyRegisteredWindows() {
        Project project;
        Tmainform frame(project, Folder());
        QVERIFY(frame.CreateGame(PathOf("game.adg")));
        editor::AddItem(project, Category::Cursors);
        frame.BuildTree();
        QTreeWidgetItem* cursor = FindNode(frame.tree(), "Cursors/cursor0");
        QVERIFY(cursor);
        // Cursors have a built-in editor, so this double click opens one window without any
        // registration.
        Q_EMIT frame.tree()->itemDoubleClicked(cursor, 0);
        QCOMPARE(frame.documents()->subWindowList().size(), 1);
        QCOMPARE(frame.documents()->subWindowList().at(0)->widget()->windowTitle(),
                 QString("cursor0 - Cursor editor"));
        frame.documents()->closeAllSubWindows();

        int preferences = 0;
        frame.itemWindows().Register(ItemKind::Preferences, [&](const std::string&) {
            ++preferences;
            // A factory that returns nullptr counts as handled, and no window is added.
            return nullptr;  // a modal dialog runs and is done
        });
        Q_EMIT frame.tree()->itemDoubleClicked(FindNode(frame.tree(), "Global preferences"), 0);
        // A group node is not an item: the double click calls no factory, so the counter stays at
        // 1.
        Q_EMIT frame.tree()->itemDoubleClicked(FindNode(frame.tree(), "Objects/Subjects"), 0);
        QCOMPARE(preferences, 1);
        QCOMPARE(frame.documents()->subWindowList().size(), 0);
    }

    // Names that are not UTF-8 are shown by the text rule and open their own items.
    void namesNotInUtf8OpenTheirItems() {
        // The game's names are written in a non-UTF-8 encoding. The checks below expect them in
        // the tree, in the window title and in the editors' fields as the same accented text.
        testing::MakeWesternGame(PathOf("western.adg").toStdString());
        Project project;
        Tmainform frame(project, Folder());
        QVERIFY(frame.OpenGameFile(PathOf("western.adg")));

        QTreeWidgetItem* cursor = FindNode(frame.tree(), QString::fromUtf8("Cursors/Pfeil\u00e4"));
        QVERIFY(cursor);
        Q_EMIT frame.tree()->itemDoubleClicked(cursor, 0);
        QCOMPARE(frame.documents()->subWindowList().size(), 1);
        QWidget* window = frame.documents()->subWindowList().at(0)->widget();
        QCOMPARE(window->windowTitle(), QString::fromUtf8("Pfeil\u00e4 - Cursor editor"));
        QCOMPARE(window->findChild<QLineEdit*>("name")->text(), QString::fromUtf8("Pfeil\u00e4"));
        QCOMPARE(window->findChild<QSpinBox*>("hotx")->value(), 1);
        frame.documents()->closeAllSubWindows();

        QTreeWidgetItem* music = FindNode(frame.tree(), QString::fromUtf8("Music/Th\u00e8me"));
        QVERIFY(music);
        Q_EMIT frame.tree()->itemDoubleClicked(music, 0);
        window = frame.documents()->subWindowList().at(0)->widget();
        QCOMPARE(window->findChild<QLineEdit*>("name")->text(), QString::fromUtf8("Th\u00e8me"));
        QVERIFY(window->findChild<QLabel*>("filename")
                    ->text()
                    .contains(QString::fromUtf8("th\u00e8me.mid")));
        frame.documents()->closeAllSubWindows();
    }

    void removeAsksFirst() {
        Project project;
        Tmainform frame(project, Folder());
        QVERIFY(frame.CreateGame(PathOf("game.adg")));
        editor::AddItem(project, Category::Characters);
        frame.BuildTree();
        frame.tree()->setCurrentItem(FindNode(frame.tree(), "Objects/Characters/character0"));

        QString question;
        // "No" keeps the item, both in the tree and in the object table.
        AnswerMessage(QMessageBox::No, &question);
        Action(frame, "Remove")->trigger();
        QCOMPARE(question, QString("Remove character0 ?"));
        QVERIFY(FindNode(frame.tree(), "Objects/Characters/character0"));
        QCOMPARE(project.objects[0].name, std::string("character0"));

        AnswerMessage(QMessageBox::Yes);
        Action(frame, "Remove")->trigger();
        QVERIFY(!FindNode(frame.tree(), "Objects/Characters/character0"));
        QVERIFY(project.objects[0].name.empty());
        // Removing the item also deletes its wave entry from the package.
        QVERIFY(!project.package->HasEntry("objects\\character0\\waves.dxw"));

        // Edit > Undo names the step and brings the item and its folder back; Redo removes again.
        QCOMPARE(Action(frame, "Undo")->text(), QString("Undo Remove character0"));
        Action(frame, "Undo")->trigger();
        QVERIFY(FindNode(frame.tree(), "Objects/Characters/character0"));
        // Undo restores the package entry as well as the record.
        QVERIFY(project.package->HasEntry("objects\\character0\\waves.dxw"));
        Action(frame, "Redo")->trigger();
        QVERIFY(!FindNode(frame.tree(), "Objects/Characters/character0"));

        // Groups are not items: Remove on them asks nothing and changes nothing.
        frame.tree()->setCurrentItem(FindNode(frame.tree(), "Objects/Characters"));
        // No answer is set up here, so the test relies on no question box being shown for a group.
        Action(frame, "Remove")->trigger();
        QVERIFY(FindNode(frame.tree(), "Objects/Characters"));
    }

    void aFullTableIsReported() {
        Project project;
        Tmainform frame(project, Folder());
        QVERIFY(frame.CreateGame(PathOf("game.adg")));
        // Thirty items fill the music table, so the next Add must report the limit of 30 and leave
        // the tree as it was.
        for (int i = 0; i < 30; ++i) editor::AddItem(project, Category::Music);
        frame.BuildTree();
        QStringList before = TreeLines(frame.tree());
        frame.tree()->setCurrentItem(FindNode(frame.tree(), "Music"));
        QString message;
        AnswerMessage(QMessageBox::Ok, &message);
        Action(frame, "Add")->trigger();
        QVERIFY2(message.contains("30"), qPrintable(message));
        QCOMPARE(TreeLines(frame.tree()), before);
    }

    void aBrokenPackageLeavesTheOpenGame() {
        MakePassingGame(PathOf("good.adg"));
        MakePassingGame(PathOf("broken.adg"));
        // Deleting rooms.dat makes the second package fail to load.
        Package(PathOf("broken.adg").toStdString()).DeleteEntries({"rooms.dat"});
        Project project;
        Tmainform frame(project, Folder());
        QVERIFY(frame.OpenGameFile(PathOf("good.adg")));
        project.prefs.caption = "edited";

        QString error;
        AnswerMessage(QMessageBox::Ok, &error);
        QVERIFY(!frame.OpenGameFile(PathOf("broken.adg")));
        QVERIFY2(error.contains("rooms.dat"), qPrintable(error));
        QCOMPARE(QString::fromStdString(project.PackagePath()), PathOf("good.adg"));
        // The failed open keeps the current game, including its unsaved edit, its title and its
        // tree.
        QCOMPARE(project.prefs.caption, std::string("edited"));
        QCOMPARE(frame.windowTitle(), QString("Ondrel 1.01 - good.adg"));
        QVERIFY(FindNode(frame.tree(), "Rooms/room0"));
    }

    void unsavedChangesAreAskedAboutOnClose() {
        Project project;
        Tmainform frame(project, Folder());
        QVERIFY(frame.CreateGame(PathOf("game.adg")));
        frame.show();
        tprefsrec prefs = project.prefs;
        prefs.caption = "changed";
        // The change goes through the document, so it counts as unsaved and the close question is
        // asked.
        frame.document().SetRecord(PrefsRef(), prefs, "Caption");

        QString question;
        AnswerMessage(QMessageBox::Cancel, &question);
        // "Cancel" keeps the window open. "Yes" saves first and then closes, which LoadProject
        // confirms.
        QVERIFY(!frame.close());
        QCOMPARE(question, QString("Save changes to game.adg ?"));

        AnswerMessage(QMessageBox::Yes);
        QVERIFY(frame.close());
        QCOMPARE(LoadProject(PathOf("game.adg").toStdString()).prefs.caption,
                 std::string("changed"));
    }

    void debugCheckOfANewGameLogsAndStartsNothing() {
        const QString marker = PathOf("started");
        WriteText(PathOf("player.sh"), "#!/bin/sh\necho \"$1\" > '" + marker.toStdString() + "'\n");
        QFile::setPermissions(PathOf("player.sh"), QFile::ExeOwner | QFile::ReadOwner);
        // enginepath points the window at the script. The script would leave a marker file if the
        // player were started.
        WriteText(PathOf("ondrel.ini"),
                  "enginepath=\"" + PathOf("player.sh").toStdString() + "\"\r\n");
        Project project;
        Tmainform frame(project, Folder());
        frame.Start("");
        QVERIFY(frame.CreateGame(PathOf("game.adg")));
        Action(frame, "Debug and run")->trigger();

        const QStringList expected = {"Starting debug...",
                                      "Checking cursors",
                                      "Error: Default cursor not set",
                                      "Error: Hand cursor not set",
                                      "Checking inventory",
                                      "Error: Inventory has an empty sprite",
                                      "Checking main character and startroom",
                                      "Error: Main character not set",
                                      "Checking names and resources"};
        // A new game has no cursors, inventory sprite or main character, so the log lists those
        // errors. The log stays visible, and the 300 ms wait gives a started player time to leave
        // the marker, which must not appear.
        QCOMPARE(frame.dialogs().debuglog->Lines(), expected);
        QVERIFY(frame.dialogs().debuglog->isVisible());
        QCOMPARE(frame.dialogs().debuglog->windowTitle(), QString("debugform"));
        QTest::qWait(300);
        QVERIFY(!QFile::exists(marker));
    }

    void debugCheckStartsThePlayerWithThePackagePath() {
        const QString marker = PathOf("started");
        WriteText(PathOf("engine"),
                  "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + marker.toStdString() + "'\n");
        QFile::setPermissions(PathOf("engine"), QFile::ExeOwner | QFile::ReadOwner);
        // The path holds spaces, a semicolon and quotes. The script records the argument count and
        // the first argument, so "1|" plus the exact path shows the path arrived as one argument
        // without being split or run by a shell.
        const QString game = PathOf("a b; echo \"x\".adg");
        MakePassingGame(game);
        Project project;
        // With no ondrel.ini, the player is the file named "engine" in the program folder.
        Tmainform frame(project, Folder());  // no ondrel.ini: "engine" beside it
        frame.Start(game);
        frame.DebugCheck();

        // QTRY_VERIFY polls until the started process has written the marker.
        QTRY_VERIFY(QFileInfo(marker).size() > 0);
        QFile file(marker);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), "1|" + game);
        // A passing check hides the log, and its last line is "Done".
        QVERIFY(!frame.dialogs().debuglog->isVisible());
        QCOMPARE(frame.dialogs().debuglog->Lines().last(), QString("Done"));
    }

    // A room placement naming an object that does not exist: the player is not started.
    void debugCheckStopsOnANameThatMatchesNothing() {
        const QString marker = PathOf("started");
        WriteText(PathOf("engine"), "#!/bin/sh\ntouch '" + marker.toStdString() + "'\n");
        QFile::setPermissions(PathOf("engine"), QFile::ExeOwner | QFile::ReadOwner);
        const QString game = PathOf("game.adg");
        MakePassingGame(game);
        Project project;
        Tmainform frame(project, Folder());
        frame.Start(game);
        // Object slot 1 of room 0 now names an object the table does not have.
        project.rooms.Edit(0).objects[1].objname = "nobody";
        frame.DebugCheck();

        const QStringList lines = frame.dialogs().debuglog->Lines();
        // Only the last three lines are compared, so earlier lines in the log do not affect this
        // test.
        QCOMPARE(lines.mid(lines.size() - 3),
                 (QStringList{"Checking main character and startroom",
                              "Checking names and resources",
                              "Error: room \"room0\" object 1: objname names object \"nobody\", "
                              "which does not exist"}));
        QVERIFY(frame.dialogs().debuglog->isVisible());
        QTest::qWait(300);
        // After the wait, the missing marker shows the engine script was never run.
        QVERIFY(!QFile::exists(marker));
    }

    void helpAndAbout() {
        Project project;
        Tmainform frame(project, Folder());
        QString help;
        AnswerMessage(QMessageBox::Ok, &help);
        // Help and About are found by their text, not by object name.
        for (QAction* action : frame.findChildren<QAction*>())
            if (action->text() == "Help") action->trigger();
        QCOMPARE(
            help,
            QString("Help is still under construction. Please check for latest versions soon"));

        bool shown = false;
        WhenShown<AboutBox>([&](AboutBox* about) {
            // The callback records whether the version label shows the version, then closes the
            // box with its OK button.
            shown = about->findChild<QLabel*>("version")->text().contains("1.01");
            for (QPushButton* button : about->findChildren<QPushButton*>())
                if (button->text() == "OK") button->click();
        });
        for (QAction* action : frame.findChildren<QAction*>())
            if (action->text() == "About") action->trigger();
        QVERIFY(shown);
    }

    // Each menu item with a standard key shows it, and the keys reach the actions.
    void standardShortcutsInTheMenus() {
        Project project;
        Tmainform frame(project, Folder());
        QVERIFY(frame.CreateGame(PathOf("game.adg")));
        const QKeySequence ctrlz(Qt::CTRL | Qt::Key_Z);
        const QKeySequence ctrlshiftz(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        const QKeySequence ctrly(Qt::CTRL | Qt::Key_Y);
        const struct {
            const char *menu, *item;
            QList<QKeySequence> keys;
        } items[] = {
            {"File", "New game", {QKeySequence(Qt::CTRL | Qt::Key_N)}},
            {"File", "Open", {QKeySequence(Qt::CTRL | Qt::Key_O)}},
            {"File", "Save", {QKeySequence(Qt::CTRL | Qt::Key_S)}},
            {"Edit", "Undo", {ctrlz}},
            {"Edit", "Redo", {ctrlshiftz, ctrly}},
            {"Tools", "Test gamefile", {QKeySequence(Qt::Key_F5)}},
            {"Help", "User guide", {QKeySequence(Qt::Key_F1)}},
        };
        // Each menu is found by its title in the menu bar. Each item is matched by the start of
        // its text, so labels with more text after the item name, such as a named undo step, still
        // match. The last match wins.
        for (const auto& entry : items) {
            QMenu* menu = nullptr;
            for (QAction* top : frame.menuBar()->actions())
                if (top->text() == entry.menu) menu = top->menu();
            QVERIFY2(menu, entry.menu);
            QAction* found = nullptr;
            for (QAction* action : menu->actions())
                if (action->text().startsWith(entry.item)) found = action;
            QVERIFY2(found, entry.item);
            QCOMPARE(found->shortcuts(), entry.keys);
        }

        frame.show();
        frame.activateWindow();
        // The window must be active, or the key sequences below do not reach its shortcuts.
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        frame.tree()->setCurrentItem(FindNode(frame.tree(), "Music"));
        Action(frame, "Add")->trigger();
        QVERIFY(FindNode(frame.tree(), "Music/music0"));
        // Each redo key gets its own round: Ctrl+Z undoes the added music, and then that key must
        // bring it back.
        for (const QKeySequence& redo : {ctrlshiftz, ctrly}) {
            QTest::keySequence(&frame, ctrlz);
            QVERIFY(!FindNode(frame.tree(), "Music/music0"));
            QTest::keySequence(&frame, redo);
            QVERIFY2(FindNode(frame.tree(), "Music/music0"), qPrintable(redo.toString()));
        }
    }
};

}  // namespace ondrel::editor

// QTEST_MAIN supplies main, which creates the application and runs every private slot as a test.
// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ondrel::editor::MainWindowTest)
#include "main_window_qtest.moc"
