/*
 * Qt Test suite that opens a deliberately faulty saved game in the main frame and checks the
 * Problems window and the Remove action. The Problems window lists each finding as a row of
 * severity, kind, place and message. Double-clicking a row opens the item's window through a
 * factory the test registers, or the modal preferences dialog for preference findings. Refresh
 * re-runs the checks against the in-memory project. Remove asks a question whose informative text
 * lists what still names the item.
 */
#include <QAction>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTest>

#include "frame/tmainform.h"
#include "preferences/preferences_dialog.h"
#include "problems/problems_window.h"
#include "project/items.h"
#include "project/new_game.h"
#include "project/save_game.h"
#include "when_shown.h"

namespace ondrel::editor {
namespace {

using testing::WhenShown;

// Looks only one level into each top menu whose text matches, and returns null when no action has
// that text.
QAction* MenuAction(Tmainform& frame, const QString& menu, const QString& text) {
    for (QAction* top : frame.menuBar()->actions())
        if (top->text() == menu && top->menu())
            for (QAction* action : top->menu()->actions())
                if (action->text() == text) return action;
    return nullptr;
}

// Searches direct children only, by first-column text.
QTreeWidgetItem* Child(QTreeWidgetItem* node, const QString& text) {
    for (int i = 0; i < node->childCount(); ++i)
        if (node->child(i)->text(0) == text) return node->child(i);
    return nullptr;
}

QTreeWidgetItem* Top(QTreeWidget* tree, const QString& text) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == text) return tree->topLevelItem(i);
    return nullptr;
}

// The row of the problem list whose kind and place are these; nullptr when none.
QTreeWidgetItem* Row(QTreeWidget* list, const QString& kind, const QString& where) {
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list->topLevelItem(i);
        if (row->text(1) == kind && row->text(2) == where) return row;
    }
    return nullptr;
}

void DoubleClick(QTreeWidget* list, QTreeWidgetItem* row) {
    const QPoint at = list->visualItemRect(row).center();
    // The first click selects; the double click opens.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

class ProblemsTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> temp_;

    // A game in which the room "hall" places the lamp and an object that does not exist, and the
    // preferences name a cursor that does not exist.
    QString MakeFaultyGame() {
        // Room object 0 names "lamp", which exists; object 1 names "ghost", which does not. The
        // default cursor "arrow" names no cursor.
        const QString path = temp_->filePath("faulty.adg");
        Project game = editor::NewGame(path.toStdString());
        game.prefs.langcount = 0;
        game.prefs.defcursor = "arrow";
        game.rooms.Edit(0) = NewRoomRecord("hall");
        game.rooms.Edit(0).objects[0].objname = "lamp";
        game.rooms.Edit(0).objects[1].objname = "ghost";
        game.objects.Edit(0) = NewObjectRecord("lamp", "object", game.prefs);
        game.objects.Edit(0).cursor.clear();
        game.package->SaveWaves(WaveSet{}, "objects\\lamp\\waves.dxw");
        // Saved to disk, so the frame reads it back through `OpenGameFile` as a user would.
        SaveGame(game);
        return path;
    }

  private Q_SLOTS:
    void init() {
        temp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(temp_->isValid());
    }

    void listsFindingsAndOpensTheirItems() {
        Project project;
        Tmainform frame(project, temp_->path().toStdString());
        QVERIFY(frame.OpenGameFile(MakeFaultyGame()));
        std::vector<std::string> opened;
        // The factory records which room was asked for and returns a plain widget, so the double
        // click can be checked without the real room window.
        frame.itemWindows().Register(ItemKind::Room, [&](const std::string& name) {
            opened.push_back(name);
            return new QWidget;
        });

        QAction* problems = MenuAction(frame, "Tools", "Problems");
        QVERIFY(problems);
        problems->trigger();
        ProblemsWindow* window = frame.problemsWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QString("Problems"));
        QTreeWidget* list = window->list();

        QTreeWidgetItem* ghost = Row(list, "missing-object", "room \"hall\" object 1");
        QVERIFY(ghost);
        QCOMPARE(ghost->text(0), QString("error"));
        QVERIFY(ghost->text(3).contains("\"ghost\""));
        DoubleClick(list, ghost);
        QCOMPARE(opened, std::vector<std::string>{"hall"});
        // Exactly one document window: the room opened by the double click.
        QCOMPARE(frame.documents()->subWindowList().size(), 1);

        // The preferences open their modal dialog, no document window.
        QTreeWidgetItem* cursor = Row(list, "missing-cursor", "preferences");
        QVERIFY(cursor);
        bool shown = false;
        testing::WhenShown<PreferencesDialog>([&](PreferencesDialog* dialog) {
            shown = true;
            // Rejecting the modal dialog lets the double click return.
            dialog->reject();
        });
        DoubleClick(list, cursor);
        QVERIFY(shown);
        // The preferences finding added no document window.
        QCOMPARE(frame.documents()->subWindowList().size(), 1);

        // Fixed in memory, gone after Refresh.
        project.rooms.Edit(0).objects[1].objname.clear();
        window->findChild<QPushButton*>("refresh")->click();
        QVERIFY(!Row(list, "missing-object", "room \"hall\" object 1"));
        QVERIFY(Row(list, "missing-cursor", "preferences"));
    }

    void removeListsWhatStillNamesTheItem() {
        Project project;
        Tmainform frame(project, temp_->path().toStdString());
        QVERIFY(frame.OpenGameFile(MakeFaultyGame()));
        QTreeWidgetItem* lamp = Child(Child(Top(frame.tree(), "Objects"), "Objects"), "lamp");
        QVERIFY(lamp);
        frame.tree()->setCurrentItem(lamp);

        QString question, users;
        WhenShown<QMessageBox>([&](QMessageBox* box) {
            question = box->text();
            users = box->informativeText();
            // Answering No keeps the lamp in slot 0.
            box->button(QMessageBox::No)->click();
        });
        frame.findChild<QAction*>("Remove")->trigger();
        QCOMPARE(question, QString("Remove lamp ?"));
        QCOMPARE(users, QString("Still named by:\nroom \"hall\" object 0: objname"));
        QCOMPARE(FindSlot(project.objects, "lamp"), 0);

        // A room nothing names: the bare question.
        QTreeWidgetItem* hall = Child(Top(frame.tree(), "Rooms"), "hall");
        QVERIFY(hall);
        frame.tree()->setCurrentItem(hall);
        WhenShown<QMessageBox>([&](QMessageBox* box) {
            question = box->text();
            users = box->informativeText();
            // Nothing names the hall, so the question has no informative text, and Yes removes it.
            box->button(QMessageBox::Yes)->click();
        });
        frame.findChild<QAction*>("Remove")->trigger();
        QCOMPARE(question, QString("Remove hall ?"));
        QCOMPARE(users, QString());
        QCOMPARE(FindSlot(project.rooms, "hall"), -1);
    }
};

}  // namespace ondrel::editor

// Creates the application and runs the slots. The moc include is needed because Q_OBJECT is used
// in this file.
QTEST_MAIN(ondrel::editor::ProblemsTest)
#include "problems_qtest.moc"
