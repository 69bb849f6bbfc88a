/*
 * Drives the inventory editor dialog through its buttons, spin boxes, check boxes, list and mouse
 * gestures on its preview. The tests check the game's inventory record, the undo stack and the
 * pixel colours of the preview picture. For every test, init builds a new game, its document, a
 * sprite editor, an object picker and the inventory editor, and cleanup destroys them editor
 * first. Each test body runs inside WithEditor, which arms a handler for when the editor shows and
 * then opens it; the handler ends by pressing OK or Cancel. In the preview the selected cell or
 * object is framed red and the others white, on black where nothing is drawn.
 */
#include <QBuffer>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "child_controls.h"
#include "dialogs/object_picker.h"
#include "dialogs/sprite_editor.h"
#include "inventory/inventory_editor.h"
#include "inventory/inventory_picture.h"
#include "inventory/inventory_view.h"
#include "picture_fixture.h"
#include "project/items.h"
#include "project/new_game.h"
#include "when_shown.h"

namespace ondrel::editor {
namespace {

using testing::Child;
using testing::OnePicture;
using testing::Press;
using testing::WhenShown;

// Corners are inclusive and the cell is marked used: Cell(60, 70, 100, 100) is 41 by 31 pixels in
// the size fields.
tshellrec Cell(int left, int top, int right, int bottom, std::string objname = {}) {
    return {left, top, right, bottom, true, std::move(objname)};
}

// Reads the preview's own picture, whose pixels match the game window one to one.
QColor PreviewAt(InventoryEditor* editor, int x, int y) {
    return editor->view()->picture().pixelColor(x, y);
}

// Picks `name` in the object picker when it opens.
void PickObject(const QString& name) {
    WhenShown<ObjectPicker>([name](ObjectPicker* picker) {
        auto* list = picker->findChild<QListWidget*>("objects");
        const auto found = list->findItems(name, Qt::MatchExactly);
        // A failed QVERIFY only returns from this handler, leaving the Add button unclicked.
        QVERIFY(!found.isEmpty());
        list->setCurrentItem(found.front());
        // The picker's Add button is found by its text.
        for (auto* button : picker->findChildren<QPushButton*>())
            if (button->text() == "Add") button->click();
    });
}

}  // namespace

class InventoryTest : public QObject {
    Q_OBJECT

  private:
    // Rebuilt by init for each test; cleanup resets them in the reverse of the order they were
    // built, since each is given those built before it.
    std::unique_ptr<QTemporaryDir> temp_;
    std::unique_ptr<Project> game_;
    std::unique_ptr<ProjectDocument> document_;
    std::unique_ptr<SpriteEditor> sprite_;
    std::unique_ptr<ObjectPicker> picker_;
    std::unique_ptr<InventoryEditor> editor_;

    Project& game() { return *game_; }
    tinvrec& inv() { return game_->inventory; }
    QUndoStack& stack() { return *document_->stack(); }

    // The handler is armed before Edit so it is ready when the editor shows; Edit returns after
    // the dialog closes, as the checks after each call rely on.
    void WithEditor(std::function<void(InventoryEditor*)> act) {
        WhenShown<InventoryEditor>(act);
        editor_->Edit();
    }

    // An object whose sprite and inventory picture are plain rectangles.
    void AddPictured(const std::string& name, QColor sprite, QColor invsprite) {
        // Takes a free slot of the Subjects category and fills it as a subject whose pictures are
        // named sprite.dxg and inv.dxg.
        const int slot = FreeSlot(game(), Category::Subjects);
        game().objects.Edit(slot) = NewObjectRecord(name, "subject", game().prefs);
        game().objects.Edit(slot).sprite = "sprite.dxg";
        game().objects.Edit(slot).invsprite = "inv.dxg";
        // The sprite is 12 by 8 pixels and the inventory picture 6 by 5, each stored under the
        // object's folder in the package.
        game().package->SavePictures(OnePicture({12, 8}, sprite),
                                     "objects\\" + name + "\\sprite.dxg");
        game().package->SavePictures(OnePicture({6, 5}, invsprite),
                                     "objects\\" + name + "\\inv.dxg");
    }

  private Q_SLOTS:
    void init() {
        temp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(temp_->isValid());
        game_ = std::make_unique<Project>(NewGame(temp_->filePath("game.adg").toStdString()));
        document_ = std::make_unique<ProjectDocument>(*game_);
        sprite_ = std::make_unique<SpriteEditor>(*document_);
        picker_ = std::make_unique<ObjectPicker>(*game_);
        editor_ = std::make_unique<InventoryEditor>(*document_, *sprite_, *picker_);
    }

    void cleanup() {
        editor_.reset();
        picker_.reset();
        sprite_.reset();
        document_.reset();
        game_.reset();
    }

    void previewIsTheGameWindowAtOneToOne() {
        game().prefs.width = 800;
        game().prefs.height = 600;
        WithEditor([&](InventoryEditor* e) {
            QCOMPARE(e->windowTitle(), QString("Inventory editor"));
            // With an 800 by 600 game window, the preview is 800 by 600 and the window is 230
            // pixels taller.
            QCOMPARE(e->size(), QSize(800, 830));
            QCOMPARE(e->view()->size(), QSize(800, 600));
            QCOMPARE(e->view()->picture().size(), QSize(800, 600));
            // Nothing is selected when a new game's inventory opens, so Remove is off.
            QVERIFY(!Child<QPushButton>(e, "removeCell")->isEnabled());
            Press(e, QDialogButtonBox::Cancel);
        });
    }

    // Press, move and release on the preview: one step, corners in order at the release.
    void drawingACellWithTheMouse() {
        WithEditor([&](InventoryEditor* e) {
            InventoryView* view = e->view();
            auto* add = Child<QPushButton>(e, "addCell");
            // Add stays checked until a press on the preview starts the cell.
            add->click();
            QVERIFY(add->isChecked());
            QTest::mousePress(view, Qt::LeftButton, {}, QPoint(100, 100));
            QVERIFY(!add->isChecked());
            // The new cell is selected as soon as the press starts it.
            QVERIFY(Child<QPushButton>(e, "removeCell")->isEnabled());
            QTest::mouseMove(view, QPoint(60, 70));
            // Drawn while dragging, written only at the release.
            QCOMPARE(PreviewAt(e, 60, 70), QColor(Qt::red));
            QVERIFY(!inv().shells[0].used);
            QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(60, 70));
            // Corners are put in order: pressed at 100,100 and released at 60,70, the cell runs
            // from 60,70 to 100,100.
            QCOMPARE(inv().shells[0], Cell(60, 70, 100, 100));
            QCOMPARE(Child<QSpinBox>(e, "cellX")->value(), 60);
            QCOMPARE(Child<QSpinBox>(e, "cellY")->value(), 70);
            // Sizes are inclusive: 100 - 60 + 1 = 41 and 100 - 70 + 1 = 31.
            QCOMPARE(Child<QSpinBox>(e, "cellWidth")->value(), 41);
            QCOMPARE(Child<QSpinBox>(e, "cellHeight")->value(), 31);
            QCOMPARE(stack().count(), 1);
            QCOMPARE(stack().undoText(), QString("Draw cell"));

            // Undo empties the slot and the preview, and with no cell selected Remove is off
            // again.
            stack().undo();
            QVERIFY(!inv().shells[0].used);
            QVERIFY(!Child<QPushButton>(e, "removeCell")->isEnabled());
            QCOMPARE(PreviewAt(e, 60, 70), QColor(Qt::black));
            // Redo brings the cell back selected, with its far corner framed red.
            stack().redo();
            QCOMPARE(inv().shells[0], Cell(60, 70, 100, 100));
            QCOMPARE(PreviewAt(e, 100, 100), QColor(Qt::red));
            Press(e, QDialogButtonBox::Cancel);
        });
    }

    void movingAndResizingCellsWithTheMouse() {
        inv().shells[0] = Cell(10, 10, 49, 49);
        inv().shells[1] = Cell(200, 200, 239, 239);
        WithEditor([&](InventoryEditor* e) {
            InventoryView* view = e->view();
            // The first cell in use is selected on opening: red; the other white.
            QCOMPARE(PreviewAt(e, 49, 49), QColor(Qt::red));
            // The frame covers the cell's last column, 239; column 240 lies outside it.
            QCOMPARE(PreviewAt(e, 239, 200), QColor(Qt::white));
            QCOMPARE(PreviewAt(e, 240, 200), QColor(Qt::black));

            // Dragging from inside a cell moves it by the drag: 220,220 to 300,100 is +80,-120, so
            // 200..239 by 200..239 becomes 280..319 by 80..119.
            QTest::mousePress(view, Qt::LeftButton, {}, QPoint(220, 220));
            QTest::mouseMove(view, QPoint(300, 100));
            QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(300, 100));
            QCOMPARE(inv().shells[1], Cell(280, 80, 319, 119));
            QCOMPARE(stack().undoText(), QString("Move cell"));
            // The moved cell becomes the selected one.
            QCOMPARE(PreviewAt(e, 280, 80), QColor(Qt::red));
            QCOMPARE(PreviewAt(e, 10, 10), QColor(Qt::white));

            // 3 pixels left of the corner still takes it.
            QTest::mousePress(view, Qt::LeftButton, {}, QPoint(7, 10));
            // A press near a corner picks the resize gesture for that corner.
            QCOMPARE(e->gestures().gesture(), ShellGesture::TopLeft);
            QTest::mouseMove(view, QPoint(20, 30));
            QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(20, 30));
            // Only the dragged corner moves, and the width becomes 49 - 20 + 1 = 30.
            QCOMPARE(inv().shells[0], Cell(20, 30, 49, 49));
            QCOMPARE(Child<QSpinBox>(e, "cellWidth")->value(), 30);
            QCOMPARE(stack().undoText(), QString("Resize cell"));
            // One step for the move and one for the resize.
            QCOMPARE(stack().count(), 2);

            // A press and release that move nothing make no step.
            QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(30, 40));
            QCOMPARE(stack().count(), 2);
            Press(e, QDialogButtonBox::Cancel);
        });
    }

    void cellFieldsKeepTheCellInsideThePreview() {
        game().prefs.width = 800;
        game().prefs.height = 600;
        inv().shells[3] = Cell(10, 10, 49, 49);
        WithEditor([&](InventoryEditor* e) {
            auto* x = Child<QSpinBox>(e, "cellX");
            // At x 760 the 40-pixel cell ends on column 799, the preview's last.
            x->setValue(760);
            QCOMPARE(inv().shells[3], Cell(760, 10, 799, 49));
            x->setValue(761);  // refused: the field shows it, the cell stays
            QCOMPARE(x->value(), 761);
            QCOMPARE(inv().shells[3].left, 760);
            QCOMPARE(stack().count(), 1);  // the run of values in one box is one step
            // A negative top is refused as well.
            Child<QSpinBox>(e, "cellY")->setValue(-1);
            QCOMPARE(inv().shells[3].top, 10);
            // A height of 5 from top 10 puts the bottom at 14.
            Child<QSpinBox>(e, "cellHeight")->setValue(5);
            QCOMPARE(inv().shells[3], Cell(760, 10, 799, 14));
            // Changing another box starts a new step.
            QCOMPARE(stack().count(), 2);
            Press(e, QDialogButtonBox::Cancel);
        });
    }

    void removingCellsSelectsTheNextAndEndsDisabled() {
        inv().shells[2] = Cell(10, 10, 19, 19);
        inv().shells[5] = Cell(30, 30, 39, 39);
        WithEditor([&](InventoryEditor* e) {
            auto* remove = Child<QPushButton>(e, "removeCell");
            // The first cell in use, slot 2, is selected on opening.
            QCOMPARE(e->gestures().selected(), 2);
            remove->click();
            QVERIFY(!inv().shells[2].used);
            // Removing a cell selects the next cell in use.
            QCOMPARE(e->gestures().selected(), 5);
            QVERIFY(remove->isEnabled());
            remove->click();
            // Removing the last cell leaves nothing selected and turns Remove off.
            QVERIFY(!remove->isEnabled());
            QCOMPARE(e->gestures().selected(), -1);
            // Undo restores slot 5 and turns Remove back on.
            stack().undo();
            QVERIFY(inv().shells[5].used);
            QVERIFY(remove->isEnabled());
            Press(e, QDialogButtonBox::Cancel);
        });
    }

    void cellObjectIsChosenDrawnAndCleared() {
        AddPictured("key", Qt::yellow, Qt::green);
        inv().shells[0] = Cell(50, 60, 89, 99);
        WithEditor([&](InventoryEditor* e) {
            // Armed before Browse opens the picker.
            PickObject("key");
            Child<QPushButton>(e, "cellObjectBrowse")->click();
            QCOMPARE(inv().shells[0].objname, std::string("key"));
            QCOMPARE(Child<QLineEdit>(e, "cellObject")->text(), QString("key"));
            // The inventory picture sits at the cell's corner, under its frame.
            QCOMPARE(PreviewAt(e, 51, 61), QColor(Qt::green));
            QCOMPARE(PreviewAt(e, 50, 60), QColor(Qt::red));
            Child<QPushButton>(e, "cellObjectClear")->click();
            QCOMPARE(inv().shells[0].objname, std::string());
            // Clearing the object leaves the inside of the cell black again.
            QCOMPARE(PreviewAt(e, 51, 61), QColor(Qt::black));
            // One step for choosing the object and one for clearing it.
            QCOMPARE(stack().count(), 2);
            Press(e, QDialogButtonBox::Cancel);
        });
    }

    void panelObjectsAreAddedMovedAndRemoved() {
        AddPictured("save", Qt::blue, Qt::green);
        WithEditor([&](InventoryEditor* e) {
            auto* list = Child<QListWidget>(e, "panelObjects");
            auto* x = Child<QSpinBox>(e, "objectX");
            PickObject("save");
            // Add puts the object picked in the picker into the first panel slot.
            Child<QPushButton>(e, "addObject")->click();
            QCOMPARE(inv().objects[0].objname, std::string("save"));
            QCOMPARE(list->count(), 1);
            x->setValue(40);  // nothing selected yet: no change
            QCOMPARE(inv().objects[0].x, 0);

            // Clicking the list row selects the panel object.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(0)).center());
            QCOMPARE(e->selectedObject(), 0);
            x->setValue(40);
            Child<QSpinBox>(e, "objectY")->setValue(50);
            QCOMPARE(inv().objects[0].x, 40);
            QCOMPARE(inv().objects[0].y, 50);
            // The sprite's first picture, framed red as the selected panel object.
            QCOMPARE(PreviewAt(e, 45, 53), QColor(Qt::blue));
            // The 12 by 8 sprite placed at 40,50 ends at 51,57, where the red frame lies; 52,57 is
            // outside it.
            QCOMPARE(PreviewAt(e, 51, 57), QColor(Qt::red));
            QCOMPARE(PreviewAt(e, 52, 57), QColor(Qt::black));

            Child<QPushButton>(e, "removeObject")->click();
            // Removing resets the slot to an empty record.
            QCOMPARE(inv().objects[0], troomobjrec{});
            QCOMPARE(list->count(), 0);
            QCOMPARE(e->selectedObject(), -1);
            QCOMPARE(stack().undoText(), QString("Remove panel object"));
            // Undo brings back both the object and its list row.
            stack().undo();
            QCOMPARE(inv().objects[0].objname, std::string("save"));
            QCOMPARE(list->count(), 1);
            Press(e, QDialogButtonBox::Cancel);
        });
    }

    // The two check boxes drive the preview at once and reach the record only through OK.
    void showStatsAndCaptionWaitForOk() {
        inv().healthx = 100;
        inv().healthy = 300;
        inv().captionx = 20;
        inv().captiony = 400;
        // True when any pixel in area is not black, that is, when something is drawn there.
        auto lit = [](const QImage& image, QRect area) {
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (image.pixelColor(x, y) != QColor(Qt::black)) return true;
            return false;
        };
        WithEditor([&](InventoryEditor* e) {
            const QImage& shown = e->view()->picture();
            // Before the box is ticked, nothing is drawn around the health position.
            QVERIFY(!lit(shown, {60, 300, 80, 30}));
            Child<QCheckBox>(e, "showstats")->click();
            // "100%" centred on healthx: lit on both sides of it.
            QVERIFY(lit(e->view()->picture(), {70, 300, 30, 30}));
            QVERIFY(lit(e->view()->picture(), {100, 300, 30, 30}));
            Child<QCheckBox>(e, "showcaption")->click();
            // Once ticked, the caption shows from captionx, captiony.
            QVERIFY(lit(e->view()->picture(), {20, 400, 60, 30}));
            Press(e, QDialogButtonBox::Cancel);
        });
        // Cancel drops both ticks and leaves no step.
        QVERIFY(!inv().showstats);
        QVERIFY(!inv().showcaption);
        QCOMPARE(stack().count(), 0);

        WithEditor([&](InventoryEditor* e) {
            QVERIFY(!Child<QCheckBox>(e, "showstats")->isChecked());
            Child<QCheckBox>(e, "showstats")->click();
            Child<QSpinBox>(e, "healthX")->setValue(120);  // written at once
            Press(e, QDialogButtonBox::Ok);
        });
        QVERIFY(inv().showstats);
        QCOMPARE(inv().healthx, 120);
        // Two steps: the health field's own change, then OK's step, named after the window.
        QCOMPARE(stack().count(), 2);
        QCOMPARE(stack().undoText(), QString("Inventory editor"));
        // Undoing OK's step unticks the stats but keeps healthx, which was set by its own earlier
        // step.
        stack().undo();
        QVERIFY(!inv().showstats);
        QCOMPARE(inv().healthx, 120);
    }

    void inventoryPictureFromTheSpriteButton() {
        inv().invx = 5;
        inv().invy = 400;
        WithEditor([&](InventoryEditor* e) {
            // Nothing is drawn yet where the inventory picture goes.
            QCOMPARE(PreviewAt(e, 6, 401), QColor(Qt::black));
            // The sprite editor opened by the button gets a 100 by 50 green image and is accepted.
            WhenShown<SpriteEditor>([&](SpriteEditor* s) {
                QCOMPARE(s->windowTitle(), QString("inv.dxg - Sprite editor"));
                const QString path = temp_->filePath("panel.png");
                QImage panel(100, 50, QImage::Format_RGB32);
                panel.fill(QColor(0, 128, 0));
                panel.save(path);
                QVERIFY(s->AddImageFile(path));
                Press(s, QDialogButtonBox::Ok);
            });
            Child<QPushButton>(e, "inventorySprite")->click();
            // The picture is drawn from invx, invy, covering 5..104 across and 400..449 down;
            // column 105 lies outside it.
            QCOMPARE(PreviewAt(e, 5, 400), QColor(0, 128, 0));
            QCOMPARE(PreviewAt(e, 104, 449), QColor(0, 128, 0));
            QCOMPARE(PreviewAt(e, 105, 449), QColor(Qt::black));
            Press(e, QDialogButtonBox::Cancel);
        });
    }

    // Giving the list the focus selects nothing; a line clicked stays selected the next time
    // the dialog opens.
    void panelObjectSelectionWaitsForAClickAndOutlivesTheDialog() {
        AddPictured("save", Qt::blue, Qt::green);
        AddPictured("load", Qt::yellow, Qt::green);
        inv().objects[0].objname = "save";
        inv().objects[1].objname = "load";
        inv().objects[1].x = 200;
        WithEditor([&](InventoryEditor* e) {
            auto* list = Child<QListWidget>(e, "panelObjects");
            Child<QTabWidget>(e, "tabs")->setCurrentIndex(2);
            // A focus event is sent straight to the list, as pressing Tab would give it.
            QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
            QApplication::sendEvent(list, &focus);
            QCOMPARE(e->selectedObject(), -1);
            // With no object selected, the X field writes nothing and makes no step.
            Child<QSpinBox>(e, "objectX")->setValue(40);
            QCOMPARE(inv().objects[0].x, 0);
            QCOMPARE(stack().count(), 0);

            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(1)).center());
            QCOMPARE(e->selectedObject(), 1);
            Press(e, QDialogButtonBox::Cancel);
        });
        WithEditor([&](InventoryEditor* e) {
            // The selection survives closing and reopening the editor: X shows the object's 200,
            // and its frame is red at 200,0.
            QCOMPARE(e->selectedObject(), 1);
            QCOMPARE(Child<QListWidget>(e, "panelObjects")->currentItem()->text(), QString("load"));
            QCOMPARE(Child<QSpinBox>(e, "objectX")->value(), 200);
            QCOMPARE(PreviewAt(e, 200, 0), QColor(Qt::red));  // framed as selected
            Press(e, QDialogButtonBox::Cancel);
        });
    }

    // A panel object whose picture cannot be loaded is still framed where it sits.
    void aPanelObjectWithoutPictureIsFramed() {
        inv().objects[0] = troomobjrec{};
        inv().objects[0].objname = "ghost";  // no such object
        inv().objects[0].x = 30;
        inv().objects[0].y = 40;
        WithEditor([&](InventoryEditor* e) {
            // Only a frame is drawn, white as for an unselected object; two pixels inside it the
            // preview stays black.
            QCOMPARE(PreviewAt(e, 30, 40), QColor(Qt::white));
            QCOMPARE(PreviewAt(e, 32, 42), QColor(Qt::black));
            Press(e, QDialogButtonBox::Cancel);
        });
    }

    // Cell pictures are keyed out with their transparent colour even when not marked
    // transparent, so the panel shows through.
    void cellPicturesAreDrawnTransparent() {
        const QColor panel(0, 128, 0);
        // The inventory picture is a 200 by 100 green panel that shows wherever the cell's picture
        // is keyed out.
        game().package->SavePictures(OnePicture({200, 100}, panel), "inv.dxg");
        AddPictured("coin", Qt::yellow, Qt::green);
        QImage coin(20, 10, QImage::Format_RGB32);
        coin.fill(Qt::black);  // the left half stays the key colour
        for (int y = 0; y < 10; ++y)
            for (int x = 10; x < 20; ++x) coin.setPixelColor(x, y, Qt::yellow);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        coin.save(&buffer, "PNG");
        PictureItem item;
        item.name = "coin";
        // The picture is not marked transparent, yet its key colour is still dropped.
        item.transparent = false;
        item.png.assign(bytes.begin(), bytes.end());
        game().package->SavePictures(PictureSet{{item}}, "objects\\coin\\inv.dxg");
        inv().shells[0] = Cell(20, 20, 59, 59, "coin");
        WithEditor([&](InventoryEditor* e) {
            // The cell's picture starts at 20,20. At 22,22 it is in the black key half, so the
            // panel shows; at 35,25 it is in the yellow half, which starts at 30.
            QCOMPARE(PreviewAt(e, 22, 22), panel);
            QCOMPARE(PreviewAt(e, 35, 25), QColor(Qt::yellow));
            Press(e, QDialogButtonBox::Cancel);
        });
    }

    // Enter in a field is OK, Escape is Cancel.
    void enterIsOkAndEscapeIsCancel() {
        // Escape comes first, then Return, each in a freshly opened editor.
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            WithEditor([&](InventoryEditor* e) {
                // The tick stays pending until the key decides whether it is kept.
                Child<QCheckBox>(e, "showstats")->setChecked(true);
                QTest::keyClick(Child<QSpinBox>(e, "healthX"), key);
            });
            // Only Return, acting as OK, keeps the tick.
            QCOMPARE(inv().showstats, key == Qt::Key_Return);
        }
    }
};

}  // namespace ondrel::editor

QTEST_MAIN(ondrel::editor::InventoryTest)
#include "inventory_qtest.moc"
