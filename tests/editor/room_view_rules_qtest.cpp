#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMessageBox>
#include <QSpinBox>

#include "room_fixture.h"
#include "when_shown.h"

namespace ondrel::editor {

using namespace testing;

namespace {

QStringList Items(QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

}  // namespace

// What the view's switches, the perspective and deleted files do to the room being edited.
class RoomViewRulesTest : public QObject, public RoomGame {
    Q_OBJECT

  private Q_SLOTS:
    void init() { Make(); }
    void cleanup() { Drop(); }

    // The hit test follows "Gizmo" alone: an object hidden by "Objects" is still grabbed, and
    // the pointer still shows that it would be.
    void hiddenObjectsAreStillGrabbed() {
        const struct {
            bool objects, gizmo;
        } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
        for (const auto& c : cases) {
            const QString what = QString("objects %1, gizmo %2").arg(c.objects).arg(c.gizmo);
            Garden().objects[0] = {"chest", 100, 60, 0, 100};
            auto editor = OpenGarden();
            // Gizmo first: unchecking "Objects" disables it.
            Child<QCheckBox>(editor.get(), "showgizmo")->setChecked(c.gizmo);
            Child<QCheckBox>(editor.get(), "showobjects")->setChecked(c.objects);
            MovePointer(editor.get(), {110, 70});
            QVERIFY2(editor->view()->cursor().shape() == Qt::SizeAllCursor, qPrintable(what));
            Drag(editor.get(), {110, 70}, {{140, 90}});
            QVERIFY2(Garden().objects[0].x == 130 && Garden().objects[0].y == 80, qPrintable(what));
            QVERIFY2(editor->gesture().object == 0, qPrintable(what));
        }
    }

    // The main character's slot holds the size it is drawn at: written when the room opens,
    // followed while it is dragged, and stored with the drop; no clamping.
    void mainCharacterTakesItsDrawnSize() {
        Garden().miny = 100;
        Garden().maxy = 300;
        Garden().minsize = 50;
        Garden().maxsize = 100;
        Garden().objects[0] = {"hero", 100, 200, 0, 100};
        Garden().objects[1] = {"lamp", 300, 200, 0, 100};
        auto editor = OpenGarden();
        QCOMPARE(Garden().objects[0].size, 75);
        QCOMPARE(Garden().objects[1].size, 100);  // not the main character
        QCOMPARE(Child<QSpinBox>(editor.get(), "objectsize")->value(), 75);
        const struct { int y, size; } cases[] = {{300, 100}, {400, 125}, {100, 50}};
        int y = 200;
        for (const auto& c : cases) {
            QTest::mousePress(editor->view(), Qt::LeftButton, {}, {105, y + 5});
            MovePointer(editor.get(), {105, c.y + 5});
            QVERIFY2(editor->shown().objects[0].size == c.size, qPrintable(QString::number(c.y)));
            QCOMPARE(Child<QSpinBox>(editor.get(), "objectsize")->value(), c.size);
            QTest::mouseRelease(editor->view(), Qt::LeftButton, {}, {105, c.y + 5});
            QCOMPARE(Garden().objects[0].y, c.y);
            QCOMPARE(Garden().objects[0].size, c.size);
            y = c.y;
        }
    }

    // Deleting picture sets leaves their names in "Background :" and "Walk mask :", still
    // chosen where the record names them.
    void deletedPictureSetsStayInThePictureLists() {
        Garden().background = "big.dxg";
        Garden().walkmask = "mask.dxg";
        auto editor = OpenGarden();
        auto* list = Child<QListWidget>(editor.get(), "resources");
        list->selectAll();
        AnswerMessage(QMessageBox::Yes);
        Click(editor.get(), "deleteresource");
        QVERIFY(!game_->package->HasEntry("rooms\\garden\\big.dxg"));
        QCOMPARE(list->count(), 0);
        auto* background = Child<QComboBox>(editor.get(), "background");
        auto* walkmask = Child<QComboBox>(editor.get(), "walkmask");
        for (QComboBox* box : {background, walkmask})
            QCOMPARE(Items(box), (QStringList{"big.dxg", "mask.dxg"}));
        QCOMPARE(background->currentText(), QString("big.dxg"));
        QCOMPARE(walkmask->currentText(), QString("mask.dxg"));
        QCOMPARE(Garden().background, std::string("big.dxg"));
        QCOMPARE(Garden().walkmask, std::string("mask.dxg"));

        // Brought back by undo, each name is listed once.
        document_->stack()->undo();
        QCOMPARE(list->count(), 2);
        QCOMPARE(Items(background), (QStringList{"big.dxg", "mask.dxg"}));
    }
};

}  // namespace ondrel::editor

QTEST_MAIN(ondrel::editor::RoomViewRulesTest)
#include "room_view_rules_qtest.moc"
