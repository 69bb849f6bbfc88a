/*
 * Drives the room editor through simulated clicks, drags, key presses and pointer moves, then
 * checks the room record, the editor's lists and fields, the drawn frame and the document's undo
 * stack. RoomGame builds a game for each test; Garden() is the room record the editor works on,
 * OpenGarden opens an editor on it and StoredRecord snapshots that record for comparison. Some
 * fields are stored at once, one undo step per edit or gesture, and others only on OK. Several
 * tests check that both kinds survive gestures, Cancel and a second window open on the same room.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <functional>

#include "room_fixture.h"
#include "when_shown.h"

namespace ondrel::editor {

using namespace testing;

class RoomEditorTest : public QObject, public RoomGame {
    Q_OBJECT

  private Q_SLOTS:
    void init() { Make(); }
    void cleanup() { Drop(); }

    // The window is as wide as the view and 265 pixels taller: a 640 x 320 view gives 640 x 585,
    // and the 800 x 480 background gives 800 x 745.
    void opensWithCaptionAndTheViewSizeRule() {
        auto editor = OpenGarden();
        QCOMPARE(editor->windowTitle(), QString("garden - Room editor"));
        QCOMPARE(editor->view()->size(), QSize(640, 320));
        QCOMPARE(editor->size(), QSize(640, 585));
        auto* background = Child<QComboBox>(editor.get(), "background");
        QCOMPARE(background->count(), 2);
        background->setCurrentIndex(background->findText("big.dxg"));
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
        // test emits it to act as the author picking the background.
        Q_EMIT background->activated(background->currentIndex());
        QCOMPARE(Garden().background, std::string("big.dxg"));
        QCOMPARE(editor->view()->size(), QSize(800, 480));
        QCOMPARE(editor->size(), QSize(800, 745));
        // Point 400,400 lies outside the 640 x 320 view and inside the 800 x 480 picture, so its
        // colour shows the background is drawn.
        QCOMPARE(editor->view()->frame().pixelColor(400, 400), QColor(Qt::darkGreen));
    }

    void opensARoomWhoseBackgroundHasTheSizeOfAnUnplacedWidget() {
        // 640 x 480 is also the size Qt gives a widget before it is laid out.
        game_->package->SavePictures(OnePicture({640, 480}, Qt::darkBlue),
                                     "rooms\\garden\\back.dxg");
        Garden().background = "back.dxg";
        auto editor = OpenGarden();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        // The view takes the picture's size at the origin, and the window is again 265 taller: 480
        // + 265 = 745.
        QCOMPARE(editor->view()->geometry(), QRect(0, 0, 640, 480));
        QCOMPARE(editor->size(), QSize(640, 745));
    }

    void placesAnObjectWithThePickerAndDragsItAsOneStep() {
        auto editor = OpenGarden();
        // Registered before the click that opens the picker; it selects chest and presses Add.
        WhenShown<ObjectPicker>([](ObjectPicker* picker) {
            auto* list = picker->findChild<QListWidget*>("objects");
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->text() == "chest") list->setCurrentRow(i);
            for (QPushButton* button : picker->findChildren<QPushButton*>())
                if (button->text() == "Add") button->click();
        });
        Click(editor.get(), "addobject");
        QCOMPARE(Garden().objects[0].objname, std::string("chest"));
        // A newly placed object starts at size 100.
        QCOMPARE(Garden().objects[0].size, 100);
        QCOMPARE(Child<QListWidget>(editor.get(), "objects")->count(), 1);

        const auto before = StoredRecord(*game_, RoomRef(0));
        const int steps = document_->stack()->count();
        // The object starts at 0,0; the pointer is pressed at 5,5 and released at 55,45, so the
        // object moves by 50,40. The moves in between leave no steps of their own: the whole drag
        // is one Move object step.
        Drag(editor.get(), {5, 5}, {{20, 10}, {45, 35}, {55, 45}});
        QCOMPARE(Garden().objects[0].x, 50);
        QCOMPARE(Garden().objects[0].y, 40);
        QCOMPARE(Child<QSpinBox>(editor.get(), "objectx")->value(), 50);
        QCOMPARE(document_->stack()->count(), steps + 1);
        QCOMPARE(document_->stack()->undoText(), QString("Move object"));
        const auto after = StoredRecord(*game_, RoomRef(0));
        document_->stack()->undo();
        QCOMPARE(StoredRecord(*game_, RoomRef(0)), before);
        // The view follows the undo as well as the record.
        QCOMPARE(editor->shown().objects[0].x, 0);
        document_->stack()->redo();
        QCOMPARE(StoredRecord(*game_, RoomRef(0)), after);
    }

    void typingInANumberBoxIsOneStep() {
        Garden().objects[0] = {"chest", 0, 0, 0, 100};
        auto editor = OpenGarden();
        const int steps = document_->stack()->count();
        auto* size = Child<QSpinBox>(editor.get(), "objectsize");
        size->setFocus();
        // Ctrl+A selects the box's text so the typed digits replace it; three keystrokes still
        // make one undo step, and the value is stored without any Enter.
        QTest::keyClick(size, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(size, "150");
        QCOMPARE(Garden().objects[0].size, 150);
        QCOMPARE(document_->stack()->count(), steps + 1);
        document_->stack()->undo();
        QCOMPARE(Garden().objects[0].size, 100);
    }

    void drawsACustomZoneAndMovesItsCornerAndDestination() {
        auto editor = OpenGarden();
        Child<QComboBox>(editor.get(), "template")->setCurrentText("Custom");
        Click(editor.get(), "addzone");
        // The button only starts the add_zone gesture; the drag below draws the zone.
        QCOMPARE(editor->gesture().name, std::string("add_zone"));
        // Dragged from 200,150 up to 120,100, the corners are put in order, so the zone runs from
        // 120,100 to 200,150.
        Drag(editor.get(), {200, 150}, {{150, 120}, {120, 100}});  // up and to the left
        const tzonerec& zone = Garden().zones[0];
        QVERIFY(zone.used);
        QCOMPARE(Rect(zone), (std::array{120, 100, 200, 150}));
        QCOMPARE(zone.destx, 50);
        QCOMPARE(document_->stack()->undoText(), QString("Draw zone"));
        QCOMPARE(Child<QListWidget>(editor.get(), "zones")->count(), 1);
        // Drawing a zone lists it and switches to the second tab.
        QCOMPARE(Child<QTabWidget>(editor.get(), "tabs")->currentIndex(), 1);

        Drag(editor.get(), {122, 101}, {{90, 80}});  // 2 pixels from the top-left corner
        // A press within a couple of pixels of a corner moves that corner only; the opposite one
        // stays at 200,150.
        QCOMPARE(Rect(zone), (std::array{90, 80, 200, 150}));
        Drag(editor.get(), {52, 47}, {{152, 117}});  // the destination square, grabbed off-centre
        // Grabbed at 52,47 and released at 152,117, the destination moves by 100,70, from 50,50 to
        // 150,120, so the grab offset is kept.
        QCOMPARE(zone.destx, 150);
        QCOMPARE(zone.desty, 120);
        QCOMPARE(Child<QSpinBox>(editor.get(), "destx")->value(), 150);
        Drag(editor.get(), {180, 140}, {{190, 150}});  // inside: the zone keeps its size
        // A press inside moves the whole zone by 10,10: 90,80,200,150 becomes 100,90,210,160.
        QCOMPARE(Rect(zone), (std::array{100, 90, 210, 160}));

        document_->stack()->undo();
        document_->stack()->undo();
        document_->stack()->undo();
        // Four undos take back the move, the destination, the corner and the drawing, in that
        // order, leaving the slot unused and the list empty.
        document_->stack()->undo();
        QVERIFY(!Garden().zones[0].used);
        QCOMPARE(Child<QListWidget>(editor.get(), "zones")->count(), 0);
    }

    void choosesTheDestinationRoomAndPath() {
        auto editor = OpenGarden();
        Child<QComboBox>(editor.get(), "template")->setCurrentText("Std right");
        Click(editor.get(), "addzone");
        // The Std right template places the zone at once, without a drag.
        QCOMPARE(Rect(Garden().zones[0]), (std::array{768, 0, 799, 479}));
        auto* room = Child<QComboBox>(editor.get(), "destroom");
        room->setCurrentIndex(room->findText("hall"));
        Q_EMIT room->activated(room->currentIndex());
        QCOMPARE(Garden().zones[0].destroom, std::string("hall"));
        // Choosing the destination room also fills the destination path, here door.
        QCOMPARE(Garden().zones[0].destpath, std::string("door"));
        auto* caption = Child<QLineEdit>(editor.get(), "zonecaption");
        caption->setFocus();
        QTest::keyClicks(caption, "To hall");
        QCOMPARE(Garden().zones[0].caption, std::string("To hall"));
        // The caption is stored per keystroke, and the list shows it as the zone's label.
        QCOMPARE(Child<QListWidget>(editor.get(), "zones")->item(0)->text(), QString("To hall"));
    }

    void drawsPathsAndMovesTheirEnds() {
        auto editor = OpenGarden();
        Click(editor.get(), "addpath");
        Drag(editor.get(), {300, 200}, {{350, 200}, {400, 200}});
        Click(editor.get(), "addpath");
        Drag(editor.get(), {100, 100}, {{100, 150}});
        const tpathrec& path = Garden().paths[0];
        // Paths are named path0, path1 in the order they are drawn; the first runs from its press
        // point to its release point.
        QCOMPARE(path.name, std::string("path0"));
        QCOMPARE((std::array{path.startx, path.starty, path.endx, path.endy}),
                 (std::array{300, 200, 400, 200}));
        QCOMPARE(Garden().paths[1].name, std::string("path1"));
        // Pressed 3 and 4 pixels from the start point, the drag moves that end alone to the
        // release point.
        Drag(editor.get(), {303, 196}, {{310, 250}});
        QCOMPARE((std::array{path.startx, path.starty}), (std::array{310, 250}));
        // Pressed 4 pixels off the end point, the drag moves that end to 420,260 and the endx box
        // follows.
        Drag(editor.get(), {404, 204}, {{420, 260}});
        QCOMPARE((std::array{path.endx, path.endy}), (std::array{420, 260}));
        QCOMPARE(Child<QSpinBox>(editor.get(), "endx")->value(), 420);
        QCOMPARE(Child<QListWidget>(editor.get(), "paths")->count(), 2);
    }

    void picksThePerspectiveLimits() {
        auto editor = OpenGarden();
        Child<QCheckBox>(editor.get(), "showclips")->setChecked(false);
        Click(editor.get(), "pickminy");
        // Starting a pick turns the clip display back on.
        QVERIFY(Child<QCheckBox>(editor.get(), "showclips")->isChecked());
        Drag(editor.get(), {10, 60}, {{10, 77}});
        // The limit takes the release point's y, here 77; x plays no part, as the 10 to 30 move
        // for maxy shows.
        QCOMPARE(Garden().miny, 77);
        Click(editor.get(), "pickmaxy");
        Drag(editor.get(), {10, 200}, {{30, 290}});
        QCOMPARE(Garden().maxy, 290);
        QCOMPARE(Child<QSpinBox>(editor.get(), "maxy")->value(), 290);
        QCOMPARE(editor->view()->frame().pixelColor(600, 291), QColor(Qt::white));
        QCOMPARE(document_->stack()->undoText(), QString("Hero max Y"));
    }

    // A picked limit is stored as the pointer moves, before any press: OK, Cancel and closing
    // keep it like every field stored at once; one pick is one step of undo.
    void picksAreKeptHoweverTheWindowCloses() {
        const std::pair<const char*, std::function<void(RoomEditor*)>> closes[] = {
            {"ok", [](RoomEditor* e) { Click(e, "ok"); }},
            {"cancel", [](RoomEditor* e) { Click(e, "cancel"); }},
            {"close box", [](RoomEditor* e) { e->close(); }},
        };
        // Each way of closing runs on a room reset to miny 10 and maxy 20.
        for (const auto& [how, close] : closes) {
            Garden().miny = 10;
            Garden().maxy = 20;
            auto editor = OpenGarden();
            Click(editor.get(), "pickminy");
            MovePointer(editor.get(), {30, 60});
            MovePointer(editor.get(), {30, 77});
            // Only pointer moves, no press, yet the record already holds 77.
            QVERIFY2(Garden().miny == 77, how);
            QCOMPARE(Child<QSpinBox>(editor.get(), "miny")->value(), 77);
            Click(editor.get(), "pickmaxy");
            MovePointer(editor.get(), {30, 290});
            QVERIFY2(Garden().maxy == 290, how);
            close(editor.get());
            QVERIFY2(Garden().miny == 77 && Garden().maxy == 290, how);
            QCOMPARE(document_->stack()->undoText(), QString("Hero max Y"));
            document_->stack()->undo();
            // Undos take the picks back newest first: maxy, then miny.
            QVERIFY2(Garden().maxy == 20 && Garden().miny == 77, how);
            document_->stack()->undo();
            QVERIFY2(Garden().miny == 10, how);
        }
    }

    // While a gesture waits for its press, what is typed in the fields is stored and the add
    // and remove buttons act; the gesture still waits afterwards.
    void fieldsTypedWhileAGestureWaitsAreStored() {
        const char* starters[] = {"addzone", "addpath", "pickminy", "pickmaxy", "test"};
        for (const char* starter : starters) {
            // Each starter runs on a freshly reset garden with two objects and one used zone, so
            // the lists have rows to select and remove.
            Garden() = NewRoomRecord("garden");
            Garden().objects[0] = {"chest", 0, 0, 0, 100};
            Garden().objects[1] = {"lamp", 50, 50, 0, 100};
            Garden().zones[0].used = true;
            Garden().zones[0].caption = "gate";
            auto editor = OpenGarden();
            Child<QComboBox>(editor.get(), "template")->setCurrentText("Custom");
            Click(editor.get(), starter);
            const std::string gesture = editor->gesture().name;
            QVERIFY2(!gesture.empty(), starter);
            auto* caption = Child<QLineEdit>(editor.get(), "roomcaption");
            caption->setFocus();
            QTest::keyClicks(caption, "Yard");
            Child<QSpinBox>(editor.get(), "minsize")->setValue(42);
            Child<QListWidget>(editor.get(), "zones")->setCurrentRow(0);
            auto* zonecaption = Child<QLineEdit>(editor.get(), "zonecaption");
            zonecaption->setFocus();
            QTest::keyClicks(zonecaption, "s");
            Child<QListWidget>(editor.get(), "objects")->setCurrentRow(1);
            Child<QSpinBox>(editor.get(), "objectx")->setValue(70);
            QVERIFY2(Garden().caption == "Yard", starter);
            QVERIFY2(Garden().minsize == 42, starter);
            // Typing s after the existing caption gate gives gates.
            QVERIFY2(Garden().zones[0].caption == "gates", starter);
            QVERIFY2(Garden().objects[1].x == 70, starter);
            // Remove acts on the selected row, objects row 1, the lamp.
            Click(editor.get(), "removeobject");
            QVERIFY2(Garden().objects[1].objname.empty(), starter);
            Click(editor.get(), "removezone");
            QVERIFY2(!Garden().zones[0].used, starter);
            QCOMPARE(editor->gesture().name, gesture);
            if (gesture == "test_clips") {
                // The figure stays in the view only; the record's slot is the author's.
                QCOMPARE(editor->shown().objects[29].objname, std::string("hero"));
                QVERIFY(Garden().objects[29].objname.empty());
            }
            Click(editor.get(), "cancel");
            // Cancel keeps the fields that were stored at once, like the caption and the minimum
            // size.
            QVERIFY2(Garden().caption == "Yard" && Garden().minsize == 42, starter);
        }
    }

    void testFollowsThePointerAndGivesSlot29Back() {
        // Slot 29 holds an author's lamp, so the test can show that the hero borrows the slot only
        // in the view and gives it back.
        Garden().objects[29] = {"lamp", 5, 6, 0, 100};
        Garden().miny = 100;
        Garden().maxy = 300;
        Garden().minsize = 50;
        const auto before = StoredRecord(*game_, RoomRef(0));
        const int steps = document_->stack()->count();
        auto editor = OpenGarden();
        Click(editor.get(), "test");
        MovePointer(editor.get(), {100, 200});
        QCOMPARE(editor->shown().objects[29].objname, std::string("hero"));
        // While testing, the window title shows the pointer's y.
        QCOMPARE(editor->windowTitle(), QString("200"));
        // Half way between the limits the 20 x 20 figure is drawn at 75 %: 100..114, 200..214.
        QCOMPARE(editor->view()->frame().pixelColor(113, 213), QColor(Qt::blue));
        QCOMPARE(editor->view()->frame().pixelColor(116, 205), QColor(Qt::black));
        QTest::mousePress(editor->view(), Qt::LeftButton, {}, {100, 200});
        QTest::mouseRelease(editor->view(), Qt::LeftButton, {}, {100, 200});
        QCOMPARE(editor->shown().objects[29].objname, std::string("lamp"));
        QCOMPARE(editor->windowTitle(), QString("garden - Room editor"));
        // The press ends the test: the view gets the lamp back, the title returns, and neither the
        // record nor the undo stack has changed.
        QCOMPARE(StoredRecord(*game_, RoomRef(0)), before);
        QCOMPARE(document_->stack()->count(), steps);

        Click(editor.get(), "test");  // closed before the release
        MovePointer(editor.get(), {50, 50});
        editor.reset();
        QCOMPARE(StoredRecord(*game_, RoomRef(0)), before);

        // With no main character the test cannot start: the answer is set before the click, a
        // message says why, and no gesture begins.
        game_->prefs.mainchar.clear();
        editor = OpenGarden();
        QString text;
        AnswerMessage(QMessageBox::Ok, &text);
        Click(editor.get(), "test");
        QCOMPARE(text, QString("No main character selected"));
        QVERIFY(editor->gesture().name.empty());
    }

    void cancelDropsTheFiveFieldsAndOkStoresThemAsOneStep() {
        game_->package->SavePictures(OnePicture({4, 4}, Qt::gray), "rooms\\garden\\x.dxg");
        // Fills the five fields that wait for OK: name, weather, music, the menu room choice and
        // the cursor box.
        auto fill = [](RoomEditor* editor, const char* name) {
            Child<QLineEdit>(editor, "roomname")->setText(name);
            Child<QComboBox>(editor, "weather")->setCurrentText("Rain");
            Child<QComboBox>(editor, "music")->setCurrentText("theme");
            Child<QRadioButton>(editor, "menuroom")->setChecked(true);
            Child<QCheckBox>(editor, "showcursor")->setChecked(false);
        };
        const auto before = StoredRecord(*game_, RoomRef(0));
        auto editor = OpenGarden();
        fill(editor.get(), "yard");
        Click(editor.get(), "cancel");
        // Cancel drops all five; the record matches its snapshot.
        QCOMPARE(StoredRecord(*game_, RoomRef(0)), before);

        editor = OpenGarden();
        fill(editor.get(), "hall");  // another room's name
        QString text;
        AnswerMessage(QMessageBox::Ok, &text);
        Click(editor.get(), "ok");
        // A name another room already has is refused with a message naming it, and nothing is
        // stored; the editor stays open, so fill runs again on it.
        QVERIFY(text.contains("hall"));
        QCOMPARE(Garden().name, std::string("garden"));

        fill(editor.get(), "yard");
        const int steps = document_->stack()->count();
        Click(editor.get(), "ok");
        const troomrec& room = Garden();
        QCOMPARE(room.name, std::string("yard"));
        QCOMPARE(room.weather, std::string("Rain"));
        QCOMPARE(room.music, std::string("theme"));
        // Checking menuroom clears gameroom.
        QVERIFY(!room.gameroom);
        QVERIFY(!room.showcursor);
        QVERIFY(game_->package->HasEntry("rooms\\yard\\x.dxg"));
        // Renaming the room moves its package entries to the new folder; the single undo restores
        // both the record and the entry.
        QVERIFY(!game_->package->HasEntry("rooms\\garden\\x.dxg"));
        QCOMPARE(document_->stack()->count(), steps + 1);
        document_->stack()->undo();
        QCOMPARE(StoredRecord(*game_, RoomRef(0)), before);
        QVERIFY(game_->package->HasEntry("rooms\\garden\\x.dxg"));
    }

    void twoEditorsOnOneRoomAgree() {
        Garden().objects[0] = {"chest", 0, 0, 0, 100};
        auto first = OpenGarden();
        auto second = OpenGarden();
        Drag(first.get(), {5, 5}, {{105, 65}});
        // The second window shows the first one's drag from 5,5 to 105,65, an offset of 100,60.
        QCOMPARE(second->shown().objects[0].x, 100);
        QCOMPARE(Child<QSpinBox>(second.get(), "objecty")->value(), 60);
        QCOMPARE(second->view()->frame().pixelColor(110, 70), QColor(Qt::red));

        // A change made in the other window while a drag is under way survives its release.
        QTest::mousePress(first->view(), Qt::LeftButton, {}, {105, 65});
        MovePointer(first.get(), {125, 75});
        auto* caption = Child<QLineEdit>(second.get(), "roomcaption");
        caption->setFocus();
        QTest::keyClicks(caption, "Yard");
        QTest::mouseRelease(first->view(), Qt::LeftButton, {}, {125, 75});
        // The drag from 105,65 to 125,75 adds 20 to x, from 100 to 120, and the caption typed in
        // the other window meanwhile is not overwritten.
        QCOMPARE(Garden().objects[0].x, 120);
        QCOMPARE(Garden().caption, std::string("Yard"));
    }

    // The fields that wait for OK: each window keeps what was typed in it, follows the other's
    // OK elsewhere, and stores only its own changes; a rename retitles the other window.
    void twoEditorsKeepTheirPendingFields() {
        auto first = OpenGarden();
        auto second = OpenGarden();
        Child<QLineEdit>(second.get(), "roomname")->setText("court");
        Child<QCheckBox>(first.get(), "showcursor")->setChecked(false);
        Child<QComboBox>(first.get(), "weather")->setCurrentText("Rain");
        Child<QLineEdit>(first.get(), "roomname")->setText("yard");
        Click(first.get(), "ok");
        QCOMPARE(Garden().name, std::string("yard"));
        // The rename retitles the second window but leaves its own typed name; the fields it did
        // not touch follow the first window's OK.
        QCOMPARE(second->windowTitle(), QString("yard - Room editor"));
        QCOMPARE(Child<QLineEdit>(second.get(), "roomname")->text(), QString("court"));
        QCOMPARE(Child<QComboBox>(second.get(), "weather")->currentText(), QString("Rain"));
        QVERIFY(!Child<QCheckBox>(second.get(), "showcursor")->isChecked());
        Child<QRadioButton>(second.get(), "menuroom")->setChecked(true);
        Click(second.get(), "ok");
        // The second OK stores its name and radio choice; weather and cursor stay as the first OK
        // stored them.
        QCOMPARE(Garden().name, std::string("court"));
        QCOMPARE(Garden().weather, std::string("Rain"));
        QVERIFY(!Garden().showcursor);
        QVERIFY(!Garden().gameroom);
    }

    void resourcesAddRenameAndDelete() {
        Garden().background = "big.dxg";
        auto editor = OpenGarden();
        game_->package->SavePictures(OnePicture({4, 4}, Qt::gray), "rooms\\garden\\sprite0.dxg");
        game_->package->SavePictures(OnePicture({4, 4}, Qt::gray), "rooms\\garden\\sprite2.dxg");
        // The two sprites are saved behind the editor's back; the changed signal makes the editor
        // take them into its list.
        Q_EMIT document_->changed();  // as after a change made elsewhere
        WhenShown<SpriteEditor>([](SpriteEditor* sprite) { sprite->reject(); });
        Click(editor.get(), "addresource");
        // With sprite0 and sprite2 taken, the new resource gets the free name sprite1, and it
        // stays even though the sprite editor is rejected.
        QVERIFY(game_->package->HasEntry("rooms\\garden\\sprite1.dxg"));
        auto* list = Child<QListWidget>(editor.get(), "resources");
        auto select = [&](const QString& name) {
            list->clearSelection();
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->text() == name) {
                    list->setCurrentRow(i);
                    list->item(i)->setSelected(true);
                }
        };
        select("big.dxg");
        auto* name = Child<QLineEdit>(editor.get(), "resourcename");
        name->setText("sprite0.dxg");
        QString text;
        AnswerMessage(QMessageBox::Ok, &text);
        // sprite0.dxg is taken, so the rename is refused with a message and big.dxg keeps its
        // name.
        Click(editor.get(), "renameresource");
        QVERIFY(!text.isEmpty());
        QVERIFY(game_->package->HasEntry("rooms\\garden\\big.dxg"));
        name->setText("meadow.dxg");
        Click(editor.get(), "renameresource");
        QVERIFY(game_->package->HasEntry("rooms\\garden\\meadow.dxg"));
        // The background refers to the resource by name, so the rename carries it to meadow.dxg in
        // the record and in the combo box.
        QCOMPARE(Garden().background, std::string("meadow.dxg"));
        QCOMPARE(Child<QComboBox>(editor.get(), "background")->currentText(),
                 QString("meadow.dxg"));

        select("sprite2.dxg");
        AnswerMessage(QMessageBox::No);
        Click(editor.get(), "deleteresource");
        // Answering No keeps the entry; the row is selected again before the Yes attempt.
        QVERIFY(game_->package->HasEntry("rooms\\garden\\sprite2.dxg"));
        select("sprite2.dxg");
        AnswerMessage(QMessageBox::Yes);
        Click(editor.get(), "deleteresource");
        QVERIFY(!game_->package->HasEntry("rooms\\garden\\sprite2.dxg"));
        QVERIFY(list->findItems("sprite2.dxg", Qt::MatchExactly).isEmpty());
    }

    // A fixed room drawn to a PNG: the chest (depth 10) lies under the lamp (depth 0) where they
    // overlap, the selected items are red and the others white, and gizmo marks sit on top.
    void viewDrawsInOrderAndColour() {
        troomrec& room = Garden();
        room.objects[0] = {"lamp", 30, 30, 0, 100};
        room.objects[1] = {"chest", 20, 20, 0, 100};
        room.zones[0] = {300, 50, 400, 150, true, false, 350, 250};
        room.zones[1] = {450, 50, 500, 150, true, false, 480, 250};
        room.paths[0] = {"path0", "", 100, 250, 200, 250};
        auto editor = OpenGarden();
        // A press and release at one point with no moves selects zone 0 and moves nothing.
        Drag(editor.get(), {350, 100}, {});  // selects zone 0 without moving it
        const QString png = temp_->filePath("view.png");
        // The frame goes through a PNG file and back, so the colours are checked as saved.
        QVERIFY(editor->view()->frame().save(png));
        QImage image(png);
        struct Pixel {
            QPoint at;
            QColor colour;
        } pixels[] = {
            {{35, 35}, Qt::green},    // lamp over chest
            {{25, 25}, Qt::red},      // chest alone
            {{30, 30}, Qt::red},      // the selected lamp's corner mark
            {{20, 20}, Qt::white},    // the chest's corner mark
            {{300, 100}, Qt::red},    // selected zone frame
            {{450, 100}, Qt::white},  // other zone frame
            {{350, 245}, Qt::red},    // selected zone's destination outline
            {{351, 249}, Qt::white},  // inside the destination square
            {{150, 250}, Qt::red},    // the selected path's line
            {{170, 240}, Qt::red},    // its arrow head, 30 pixels before the end
            {{150, 200}, Qt::black},  // nothing drawn
        };
        for (const Pixel& p : pixels)
            QVERIFY2(image.pixelColor(p.at) == p.colour,
                     qPrintable(QString("%1,%2 is %3")
                                    .arg(p.at.x())
                                    .arg(p.at.y())
                                    .arg(image.pixelColor(p.at).name())));
        Child<QCheckBox>(editor.get(), "showobjects")->setChecked(false);
        // Hiding objects disables the gizmo box and leaves black where the lamp was drawn.
        QVERIFY(!Child<QCheckBox>(editor.get(), "showgizmo")->isEnabled());
        QCOMPARE(editor->view()->frame().pixelColor(35, 35), QColor(Qt::black));
    }

    void pointerShapeShowsWhatAPressWouldGrab() {
        troomrec& room = Garden();
        room.objects[0] = {"chest", 100, 60, 0, 100};
        room.zones[0] = {300, 50, 400, 150, true, false, 350, 250};
        room.paths[0] = {"path0", "", 100, 250, 200, 250};
        auto editor = OpenGarden();
        const std::pair<QPoint, Qt::CursorShape> cases[] = {
            {{110, 70}, Qt::SizeAllCursor},    // inside the object
            {{100, 60}, Qt::ArrowCursor},      // on its edge
            {{301, 52}, Qt::SizeFDiagCursor},  // by the zone's top-left corner, inside it
            {{398, 148}, Qt::SizeFDiagCursor}, {{399, 51}, Qt::SizeBDiagCursor},
            {{350, 100}, Qt::SizeAllCursor},  // inside the zone
            {{353, 254}, Qt::SizeAllCursor},  // by the destination point
            {{355, 250}, Qt::ArrowCursor},    // 5 pixels off it
            {{204, 246}, Qt::SizeAllCursor},  // the path's end square
            {{50, 200}, Qt::ArrowCursor},
        };
        for (const auto& [at, shape] : cases) {
            // Only the pointer moves, with no press, so the cursor shows what a press there would
            // grab.
            MovePointer(editor.get(), at);
            QVERIFY2(editor->view()->cursor().shape() == shape,
                     qPrintable(QString("%1,%2").arg(at.x()).arg(at.y())));
        }
    }

    void listsFollowTheRecord() {
        auto editor = OpenGarden();
        Child<QComboBox>(editor.get(), "template")->setCurrentText("Std left");
        Click(editor.get(), "addzone");
        // Std left adds a zone at once, so two clicks give two rows; remove takes one away and
        // undo brings it back, the list following the record each time.
        Click(editor.get(), "addzone");
        auto* zones = Child<QListWidget>(editor.get(), "zones");
        QCOMPARE(zones->count(), 2);
        Click(editor.get(), "removezone");
        QCOMPARE(zones->count(), 1);
        document_->stack()->undo();
        QCOMPARE(zones->count(), 2);
    }
};

}  // namespace ondrel::editor

QTEST_MAIN(ondrel::editor::RoomEditorTest)
#include "room_editor_qtest.moc"
