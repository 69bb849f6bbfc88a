/*
 * Drives the editor's pickers and small dialogs through Qt Test: the object picker's kind filter
 * and sprite preview, the destination picker's room drawing and refusals, and the interval and
 * button dialogs. Before every test slot, init builds a new game in a fresh temporary folder
 * holding seven objects of different kinds. Modal dialogs are handled by WhenShown callbacks that
 * act on the dialog once shown, so the blocking Choose, Pick or exec call can return; small
 * helpers list the picker's names, press buttons by their text and build one-colour picture sets.
 */
#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "dialogs/about_box.h"
#include "dialogs/button_dialog.h"
#include "dialogs/destination_picker.h"
#include "dialogs/interval_dialog.h"
#include "dialogs/object_picker.h"
#include "dialogs/picture_image.h"
#include "dialogs/room_point_view.h"
#include "project/items.h"
#include "project/new_game.h"
#include "when_shown.h"

namespace ondrel::editor {
namespace {

using testing::WhenShown;

// Reads the list widget named objects row by row, giving names in displayed order.
QStringList Listed(ObjectPicker* picker) {
    auto* list = picker->findChild<QListWidget*>("objects");
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
    return names;
}

// Presses the first button whose text matches; with none, QFAIL records the failure and returns
// from this helper only.
void Click(QWidget* dialog, const QString& text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == text) return button->click();
    QFAIL(qPrintable("no button " + text));
}

// A one-picture set of `size` filled with `color`, transparent colour `key`.
PictureSet Filled(QSize size, QColor color, QColor key = Qt::black) {
    // The image is PNG-encoded into memory and stored as the set's single item together with the
    // key colour's three channels.
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    PictureItem item;
    item.name = "p";
    item.red = static_cast<uint8_t>(key.red());
    item.green = static_cast<uint8_t>(key.green());
    item.blue = static_cast<uint8_t>(key.blue());
    item.png.assign(bytes.begin(), bytes.end());
    return PictureSet{{item}};
}

}  // namespace

class PickersTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> temp_;
    std::unique_ptr<Project> game_;

    // Fills the first slot whose name is empty.
    void Place(const char* name, const char* kind) {
        int slot = 0;
        while (!game_->objects[slot].name.empty()) ++slot;
        game_->objects.Edit(slot) = NewObjectRecord(name, kind, game_->prefs);
    }

  private Q_SLOTS:
    // Qt Test calls init before each test slot, so no test sees another's objects, rooms or saved
    // pictures.
    void init() {
        temp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(temp_->isValid());
        game_ = std::make_unique<Project>(NewGame(temp_->filePath("game.adg").toStdString()));
        Place("sword", "weapon");
        Place("door", "door");
        Place("axe", "weapon");
        Place("Hero", "character");
        Place("key", "subject");
        Place("menu", "menu");
        Place("barrel", "object");
    }

    // The door and the menu are never listed, and names sort regardless of case; each filter entry
    // must narrow the list and select its first row.
    void pickerFiltersByKind() {
        ObjectPicker picker(*game_);
        WhenShown<ObjectPicker>([&](ObjectPicker* p) {
            QCOMPARE(p->windowTitle(), QString("Add object"));
            QCOMPARE(Listed(p), (QStringList{"axe", "barrel", "Hero", "key", "sword"}));
            auto* filter = p->findChild<QComboBox*>("filter");
            const std::pair<QString, QStringList> cases[] = {
                {"Weapons", {"axe", "sword"}},
                {"Objects", {"barrel"}},
                {"Subjects", {"key"}},
                {"Characters", {"Hero"}},
                {"All", {"axe", "barrel", "Hero", "key", "sword"}},
            };
            for (const auto& [entry, names] : cases) {
                filter->setCurrentText(entry);
                QCOMPARE(Listed(p), names);
                QCOMPARE(p->findChild<QListWidget*>("objects")->currentRow(), 0);
            }
            filter->setCurrentText("Weapons");
            Click(p, "Add");
        });
        // Add was pressed with Weapons filtered, so the first row, axe, is chosen.
        QCOMPARE(picker.Choose(), std::optional<std::string>("axe"));

        // The filter keeps its last choice; Cancel gives nothing.
        WhenShown<ObjectPicker>([&](ObjectPicker* p) {
            QCOMPARE(Listed(p), (QStringList{"axe", "sword"}));
            Click(p, "Cancel");
        });
        QCOMPARE(picker.Choose(), std::nullopt);
    }

    // Hero has a sprite yet shows No sprite; the 400 by 200 barrel must appear at least 100 wide,
    // no wider than the label, keeping its 2:1 ratio.
    void pickerPreviewsTheSpriteOrSaysNoSprite() {
        int hero = FindSlot(game_->objects, "Hero");
        game_->objects.Edit(hero).sprite = "stand.dxg";  // characters show walkleft, which is empty
        int barrel = FindSlot(game_->objects, "barrel");
        game_->objects.Edit(barrel).sprite = "barrel.dxg";
        game_->package->SavePictures(Filled({400, 200}, Qt::red), "objects\\barrel\\barrel.dxg");

        ObjectPicker picker(*game_);
        WhenShown<ObjectPicker>([&](ObjectPicker* p) {
            auto* list = p->findChild<QListWidget*>("objects");
            auto* preview = p->findChild<QLabel*>("preview");
            list->setCurrentRow(Listed(p).indexOf("Hero"));
            QCOMPARE(preview->text(), QString("No sprite"));
            list->setCurrentRow(Listed(p).indexOf("barrel"));
            QVERIFY(preview->text().isEmpty());
            QSize shown = preview->pixmap().size();
            QVERIFY(shown.width() <= preview->width() && shown.width() >= 100);
            QCOMPARE(shown.width(), shown.height() * 2);
            Click(p, "Cancel");
        });
        picker.Choose();
    }

    // With no background the view is 640 by 480 of black, and the dialog is 44 pixels taller than
    // the view.
    void destinationOfARoomWithoutBackground() {
        AddItem(*game_, Category::Rooms);
        DestinationPicker picker(*game_);
        WhenShown<DestinationPicker>([&](DestinationPicker* d) {
            QCOMPARE(d->windowTitle(), QString("Select destination point"));
            auto* room = d->findChild<RoomPointView*>("room");
            QCOMPARE(room->size(), QSize(640, 480));
            QCOMPARE(d->size(), QSize(640, 524));
            QImage shot = room->grab().toImage();
            QCOMPARE(shot.pixelColor(600, 400), QColor(Qt::black));
            QTest::mouseClick(room, Qt::LeftButton, {}, QPoint(100, 50));
            Click(d, "Cancel");  // the click counts anyway
        });
        QCOMPARE(picker.Pick(0, QPoint(16, 16)), QPoint(100, 50));
    }

    void destinationDrawsBackgroundObjectsAndMarker() {
        AddItem(*game_, Category::Rooms);
        troomrec& room = game_->rooms.Edit(0);
        room.background = "bg.dxg";
        game_->package->SavePictures(Filled({300, 200}, Qt::blue), "rooms\\room0\\bg.dxg");
        int barrel = FindSlot(game_->objects, "barrel");
        game_->objects.Edit(barrel).sprite = "b.dxg";
        game_->objects.Edit(barrel).hotspotx = 5;
        game_->objects.Edit(barrel).hotspoty = 10;
        // Green as the key colour leaves the red barrel fully drawn.
        game_->package->SavePictures(Filled({20, 20}, Qt::red, Qt::green),
                                     "objects\\barrel\\b.dxg");
        // Half size: left 100 - 2 (2.5 to even), top 95, right 98 + 9.5 -> 108, bottom 104.
        room.objects[2] = troomobjrec{"barrel", 100, 100, 0, 50};
        room.objects[3] = troomobjrec{"ghost", 10, 10, 0, 100};  // names no object: skipped

        // A mask-only object keys out black whatever its set says.
        int key = FindSlot(game_->objects, "key");
        game_->objects.Edit(key).sprite = "k.dxg";
        game_->objects.Edit(key).maskonly = true;
        game_->package->SavePictures(Filled({10, 10}, Qt::black, Qt::white), "objects\\key\\k.dxg");
        room.objects[4] = troomobjrec{"key", 20, 20, 0, 100};

        DestinationPicker picker(*game_);
        // Prepare fills the dialog without showing it, so its view can be grabbed directly; the
        // view takes the background's 300 by 200 size.
        picker.Prepare(0, QPoint(250, 150));
        auto* view = picker.findChild<RoomPointView*>("room");
        QCOMPARE(view->size(), QSize(300, 200));
        // Red exactly at corners (98, 95) and (108, 104), with blue one pixel beyond each side,
        // pins the half-size placement worked out above.
        QImage shot = view->grab().toImage();
        QCOMPARE(shot.pixelColor(50, 50), QColor(Qt::blue));
        QCOMPARE(shot.pixelColor(25, 25), QColor(Qt::blue));  // under the mask-only object
        QCOMPARE(shot.pixelColor(98, 95), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(108, 104), QColor(Qt::red));
        for (QPoint outside :
             {QPoint(97, 100), QPoint(109, 100), QPoint(100, 94), QPoint(100, 105)})
            QCOMPARE(shot.pixelColor(outside), QColor(Qt::blue));
        QVERIFY(shot.pixelColor(250, 150) != QColor(Qt::blue));  // the marker
        QCOMPARE(picker.point(), QPoint(250, 150));
    }

    // Both previews take `sprite` from the folder of the object that `resobject` names, as the
    // player does; the object's own folder holds no such set.
    void previewsTakeTheSpriteFromTheResourceObject() {
        AddItem(*game_, Category::Rooms);
        int barrel = FindSlot(game_->objects, "barrel");
        game_->objects.Edit(barrel).sprite = "b.dxg";
        game_->objects.Edit(barrel).resobject = "key";
        game_->package->SavePictures(Filled({20, 20}, Qt::red), "objects\\key\\b.dxg");
        game_->rooms.Edit(0).objects[0] = troomobjrec{"barrel", 100, 100, 0, 100};

        DestinationPicker destination(*game_);
        QVERIFY(destination.Prepare(0, QPoint(0, 0)));
        QImage shot = destination.findChild<RoomPointView*>("room")->grab().toImage();
        QCOMPARE(shot.pixelColor(110, 110), QColor(Qt::red));

        ObjectPicker picker(*game_);
        WhenShown<ObjectPicker>([&](ObjectPicker* p) {
            auto* list = p->findChild<QListWidget*>("objects");
            list->setCurrentRow(Listed(p).indexOf("barrel"));
            QImage preview = p->findChild<QLabel*>("preview")->pixmap().toImage();
            QVERIFY(!preview.isNull());
            // The preview's centre must be red, the set's only colour.
            QCOMPARE(preview.pixelColor(preview.rect().center()), QColor(Qt::red));
            p->reject();
        });
        picker.Choose();
    }

    // Slot -1, empty slot 0 and slot 5000 are each refused with a message, and Pick then returns
    // the point it was given unchanged.
    void destinationWithoutARoomIsRefused() {
        DestinationPicker picker(*game_);
        for (int room : {-1, 0, 5000}) {  // slot 0 is empty: no room was ever added
            QString text;
            // The message box is answered with Ok and its text captured, so the modal message does
            // not block the test.
            testing::AnswerMessage(QMessageBox::Ok, &text);
            QCOMPARE(picker.Pick(room, QPoint(7, 8)), QPoint(7, 8));
            QCOMPARE(text, QString("Choose a room first"));
        }
    }

    // Values from -5 to 2000000 round-trip through setInterval, and a spin box value survives OK;
    // the button dialog lists Space, Enter and Escape, and index 2 survives OK.
    void intervalAndButton() {
        IntervalDialog interval;
        QCOMPARE(interval.windowTitle(), QString("Set interval"));
        for (int value : {1000, 40000, 2000000, -5}) {
            interval.setInterval(value);
            QCOMPARE(interval.interval(), value);
        }
        WhenShown<IntervalDialog>([](IntervalDialog* d) {
            d->findChild<QSpinBox*>("interval")->setValue(250);
            Click(d, "OK");
        });
        interval.exec();
        QCOMPARE(interval.interval(), 250);

        ButtonDialog button;
        QCOMPARE(button.windowTitle(), QString("On button pressed"));
        auto* box = button.findChild<QComboBox*>("button");
        QCOMPARE(box->count(), 3);
        const QStringList names = {"Space", "Enter", "Escape"};
        for (int i = 0; i < 3; ++i) QCOMPARE(box->itemText(i), names[i]);
        button.setButton(2);
        WhenShown<ButtonDialog>([](ButtonDialog* d) { Click(d, "OK"); });
        button.exec();
        QCOMPARE(button.button(), 2);
    }
};

}  // namespace ondrel::editor

// QTEST_MAIN supplies main and runs every test slot; the moc include is needed because PickersTest
// declares Q_OBJECT in this source file.
QTEST_MAIN(ondrel::editor::PickersTest)
#include "pickers_qtest.moc"
