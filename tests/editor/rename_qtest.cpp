// Renaming an object in its editor: the author is shown what names it and chooses whether those
// places follow; whichever is chosen is one step of undo, and Cancel changes nothing.

#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTest>

#include "child_controls.h"
#include "frame/tmainform.h"
#include "object/object_editor.h"
#include "room/room_editor.h"
#include "project/items.h"
#include "project/new_game.h"
#include "project/save_game.h"
#include "when_shown.h"

namespace ondrel::editor {
namespace {

using testing::Child;
using testing::WhenShown;

// Answers the rename question with the button of that caption, keeping what it listed.
void Answer(const QString& caption, QString* listed = nullptr) {
    // Acts on the next message box shown, so each test calls it before the click or key that
    // raises the question.
    WhenShown<QMessageBox>([caption, listed](QMessageBox* box) {
        if (listed) *listed = box->informativeText();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == caption) return button->click();
        // Reached only when no button carries the caption, so the failure names the caption that
        // was asked for.
        QFAIL(qPrintable("no button " + caption));
    });
}

// Each test function gets a fresh game folder, project and main frame from init, and cleanup
// destroys them again.
class RenameTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> temp_;
    std::unique_ptr<Project> project_;
    std::unique_ptr<Tmainform> frame_;
    Project& game() { return *project_; }
    // The undo stack of the frame's document; its count shows how many steps a rename made.
    QUndoStack* Stack() { return frame_->document().stack(); }

    template <class W = ObjectEditor>
    W* OpenItem(const QString& name) {
        // Looks the name up anywhere in the tree; returns null when it is missing, when the
        // double-click does not open exactly one new window, or when that window's widget is not a
        // W.
        QTreeWidgetItem* node =
            frame_->tree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive).value(0);
        if (!node) return nullptr;
        const auto before = frame_->documents()->subWindowList().size();
        Q_EMIT frame_->tree()->itemDoubleClicked(node, 0);
        const auto windows = frame_->documents()->subWindowList();
        if (windows.size() != before + 1) return nullptr;
        return qobject_cast<W*>(windows.last()->widget());
    }
    ObjectEditor* OpenChest() { return OpenItem("chest"); }

    // Selecting all and pressing Delete empties the field so the typed name replaces the old one;
    // the OK click is what raises the rename question.
    void RenameTo(ObjectEditor* editor, const QString& name) {
        auto* edit = Child<QLineEdit>(editor, "name");
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, name);
        QTest::mouseClick(Child<QPushButton>(editor, "ok"), Qt::LeftButton);
    }

    // Where the game names the chest: its room and the key's script.
    std::pair<std::string, std::string> Names() {
        // Both fields are set to chest by init, so after a rename they show whether those places
        // followed.
        return {game().rooms[0].objects[0].objname, game().objects[1].events[0].actions[0].str1};
    }

  private Q_SLOTS:
    // Builds the game on disk before opening it: a chest with a waves entry in its package folder,
    // a hall room placing the chest, a key whose click action deletes the chest, and an attic
    // whose path stairs is the destination of the hall's zone 0.
    void init() {
        temp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(temp_->isValid());
        {
            Project made = NewGame(temp_->filePath("game.adg").toStdString());
            made.objects.Edit(0) = NewObjectRecord("chest", "object", made.prefs);
            made.objects.Edit(1) = NewObjectRecord("key", "subject", made.prefs);
            made.package->SaveWaves({}, "objects\\chest\\waves.dxw");
            made.rooms.Edit(0) = NewRoomRecord("hall");
            made.rooms.Edit(0).objects[0].objname = "chest";
            made.objects.Edit(1).events.Edit(0).event = "onclick";
            made.objects.Edit(1).events.Edit(0).actions.Edit(0) =
                tactionrec{"deleteobj", "chest", "<actual>"};
            made.rooms.Edit(1) = NewRoomRecord("attic");
            made.rooms.Edit(1).paths[0] = tpathrec{"stairs", "<nochange>", 1, 1, 2, 2};
            made.rooms.Edit(0).zones[0].used = 1;
            made.rooms.Edit(0).zones[0].destroom = "attic";
            made.rooms.Edit(0).zones[0].destpath = "stairs";
            SaveGame(made);
        }
        project_ = std::make_unique<Project>();
        frame_ = std::make_unique<Tmainform>(*project_, temp_->path().toStdString());
        QVERIFY(frame_->OpenGameFile(temp_->filePath("game.adg")));
        frame_->show();
    }

    void cleanup() {
        // The frame is built on a reference to the project, so it is destroyed first.
        frame_.reset();
        project_.reset();
    }

    void everywhereIsTheDefaultAndOneUndo() {
        ObjectEditor* editor = OpenChest();
        QVERIFY(editor);
        QString listed;
        // Set before RenameTo because the question appears during its OK click; it checks which
        // button is the default and presses that one.
        WhenShown<QMessageBox>([&listed](QMessageBox* box) {
            listed = box->informativeText();
            QCOMPARE(box->defaultButton()->text(), QString("Rename everywhere"));
            box->defaultButton()->click();
        });
        RenameTo(editor, "box");
        QCOMPARE(listed, QString("Also named by:\nroom \"hall\" object 0: objname\n"
                                 "object \"key\" event 0 action 0: deleteobj str1"));
        QCOMPARE(Names(), (std::pair<std::string, std::string>{"box", "box"}));
        QCOMPARE(game().objects[0].name, std::string("box"));
        // The package entry under the object's folder follows the new name and comes back with the
        // undo.
        QVERIFY(game().package->HasEntry("objects\\box\\waves.dxw"));
        QCOMPARE(Stack()->count(), 1);
        Stack()->undo();
        QCOMPARE(Names(), (std::pair<std::string, std::string>{"chest", "chest"}));
        QCOMPARE(game().objects[0].name, std::string("chest"));
        QVERIFY(game().package->HasEntry("objects\\chest\\waves.dxw"));
    }

    void onlyThisLeavesTheOtherPlaces() {
        ObjectEditor* editor = OpenChest();
        QVERIFY(editor);
        Answer("Rename only this");
        RenameTo(editor, "box");
        QCOMPARE(game().objects[0].name, std::string("box"));
        QCOMPARE(Names(), (std::pair<std::string, std::string>{"chest", "chest"}));
        QCOMPARE(Stack()->count(), 1);
    }

    // A path's name is asked about when its typing is finished, not at every key.
    void aPathRenamedTakesTheZonesThatLeadToIt() {
        auto* attic = OpenItem<RoomEditor>("attic");
        QVERIFY(attic);
        Child<QListWidget>(attic, "paths")->setCurrentRow(0);
        auto* name = Child<QLineEdit>(attic, "pathname");
        QCOMPARE(name->text(), QString("stairs"));
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, "ladder");
        // Typing alone stores nothing; the Return below finishes the edit and raises the question.
        QCOMPARE(game().rooms[1].paths[0].name, std::string("stairs"));
        QString listed;
        Answer("Rename everywhere", &listed);
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(listed, QString("Also named by:\nroom \"hall\" zone 0: destpath"));
        QCOMPARE(game().rooms[1].paths[0].name, std::string("ladder"));
        QCOMPARE(game().rooms[0].zones[0].destpath, std::string("ladder"));
        QCOMPARE(Stack()->count(), 1);
        Stack()->undo();
        QCOMPARE(game().rooms[1].paths[0].name, std::string("stairs"));
        QCOMPARE(game().rooms[0].zones[0].destpath, std::string("stairs"));
    }

    void cancelChangesNothingAndKeepsTheWindow() {
        ObjectEditor* editor = OpenChest();
        QVERIFY(editor);
        Answer("Cancel");
        RenameTo(editor, "box");
        // Cancel stores nothing and adds no step, yet the field keeps the typed name and the
        // editor stays open, so the author can try again.
        QCOMPARE(game().objects[0].name, std::string("chest"));
        QCOMPARE(Stack()->count(), 0);
        QCOMPARE(Child<QLineEdit>(editor, "name")->text(), QString("box"));
        QVERIFY(editor->isVisible());
    }
};

}  // namespace
}  // namespace ondrel::editor

QTEST_MAIN(ondrel::editor::RenameTest)
#include "rename_qtest.moc"
