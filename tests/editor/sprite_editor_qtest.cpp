/*
 * Drives the sprite editor dialog through its widgets and public calls, then checks the picture
 * set that reaches the project package. Each test gets a fresh temporary folder and game from
 * init, writes small test pictures there, and builds a SpriteEditor over a ProjectDocument. The
 * checks run in a WhenShown callback set up before Edit, whose result is the dialog's code.
 * Pressing Ok or Cancel from inside the callback ends the dialog so that Edit can return. After
 * Edit, the tests read the stored entry back through the package to see what was saved or kept.
 */
#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include "dialogs/picture_image.h"
#include "dialogs/sprite_editor.h"
#include "fits_window.h"
#include "project/new_game.h"
#include "when_shown.h"

namespace ondrel::editor {
namespace {

using testing::AnswerMessage;
using testing::FirstHiddenControl;
using testing::kNarrowestWindow;
using testing::TypeFileName;
using testing::WhenShown;

// Returns the names in the "images" list from top to bottom, which is the order in which the set's
// items are expected to be stored.
QStringList Names(SpriteEditor* editor) {
    auto* list = editor->findChild<QListWidget*>("images");
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
    return names;
}

// Finds the action by object name and fires it as a menu or toolbar would; a missing name would
// dereference null.
void Trigger(SpriteEditor* editor, const char* action) {
    editor->findChild<QAction*>(action)->trigger();
}

// Clicks the given standard button of the dialog's button box, which is how each test closes the
// editor.
void Press(SpriteEditor* editor, QDialogButtonBox::StandardButton which) {
    editor->findChild<QDialogButtonBox*>()->button(which)->click();
}

// Reads the label that reports the current picture's size, such as "Dimension : 30 x 20".
QString DimensionText(SpriteEditor* editor) {
    return editor->findChild<QLabel*>("dimension")->text();
}

}  // namespace

class SpriteEditorTest : public QObject {
    Q_OBJECT

  private:
    // Recreated in init for each test; replacing it deletes the previous folder and everything
    // written there.
    std::unique_ptr<QTemporaryDir> temp_;
    std::unique_ptr<Project> game_;
    QString PathOf(const QString& file) const { return temp_->filePath(file); }

    // Fills the picture with one colour but makes pixel (0,0) black, so the corner differs from
    // the body; QImage::save picks the format from the suffix, so both .bmp and .png appear below.
    QString WritePicture(const QString& file, QSize size, QColor color) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        image.setPixelColor(0, 0, Qt::black);
        const QString path = PathOf(file);
        image.save(path);
        return path;
    }

  private Q_SLOTS:
    // Qt Test runs init before every test slot, so no test sees the pictures or game entries of
    // another.
    void init() {
        temp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(temp_->isValid());
        // game.adg lives in the temporary folder, so PathOf names every file a test touches.
        game_ = std::make_unique<Project>(NewGame(PathOf("game.adg").toStdString()));
    }

    void editsAndStoresASet() {
        const QString door = WritePicture("Door Open.bmp", {30, 20}, Qt::red);
        const QString key = WritePicture("key.png", {8, 6}, Qt::blue);
        ProjectDocument document(*game_);
        SpriteEditor editor(document);
        WhenShown<SpriteEditor>([&](SpriteEditor* e) {
            // The title names the set being edited, and with nothing stored under inv.dxg the list
            // starts empty.
            QCOMPARE(e->windowTitle(), QString("inv.dxg - Sprite editor"));
            QVERIFY(Names(e).isEmpty());
            // The name shown drops the suffix, so "Door Open.bmp" becomes "Door Open".
            QVERIFY(e->AddImageFile(door));
            QCOMPARE(DimensionText(e), QString("Dimension : 30 x 20"));
            QVERIFY(e->AddImageFile(key));
            QCOMPARE(Names(e), (QStringList{"Door Open", "key"}));
            // The dimension now reads 8 x 6, so the line just added became the current one.
            QCOMPARE(DimensionText(e), QString("Dimension : 8 x 6"));

            Trigger(e, "moveDown");  // the last line stays last
            QCOMPARE(Names(e), (QStringList{"Door Open", "key"}));
            // Moving "key" up swaps it with "Door Open", and the current row follows it to row 0.
            Trigger(e, "moveUp");
            QCOMPARE(Names(e), (QStringList{"key", "Door Open"}));
            QCOMPARE(e->findChild<QListWidget*>("images")->currentRow(), 0);
            Trigger(e, "moveUp");  // the first line stays first
            QCOMPARE(Names(e), (QStringList{"key", "Door Open"}));

            // Transparency starts on for a new picture; the click turns it off for the current
            // line only, and the colour set next lands on "key" alone, as the stored items show.
            auto* transparent = e->findChild<QCheckBox*>("transparent");
            QVERIFY(transparent->isChecked());
            transparent->click();
            e->SetTransparentColor(QColor(1, 2, 3));
            Press(e, QDialogButtonBox::Ok);
        });
        // Edit returns only after Press has closed the dialog, so these checks run after the
        // callback.
        QCOMPARE(editor.Edit("inv.dxg"), int(QDialog::Accepted));

        PictureSet stored = game_->package->LoadPictures("inv.dxg");
        // The stored order is the list order after the moves, with "key" first.
        QCOMPARE(stored.items.size(), std::size_t{2});
        QCOMPARE(stored.items[0].name, std::string("key"));
        QCOMPARE(stored.items[0].transparent, false);
        QCOMPARE((QColor(stored.items[0].red, stored.items[0].green, stored.items[0].blue)),
                 QColor(1, 2, 3));
        QCOMPARE(DecodePicture(stored.items[0]).size(), QSize(8, 6));
        QCOMPARE(stored.items[1].name, std::string("Door Open"));
        QCOMPARE(stored.items[1].transparent, true);
        // The BMP comes back decoded at its own size, with its fill colour away from the black
        // corner.
        QImage door_image = DecodePicture(stored.items[1]);
        QCOMPARE(door_image.size(), QSize(30, 20));
        QCOMPARE(door_image.pixelColor(5, 5), QColor(Qt::red));
    }

    // A walk cycle's frames get one transparent colour at once; a frame added later takes the
    // flag and colour of the frame before it.
    void transparencyActsOnEverySelectedImage() {
        const QString frame = WritePicture("walk.png", {6, 4}, Qt::magenta);
        ProjectDocument document(*game_);
        SpriteEditor editor(document);
        WhenShown<SpriteEditor>([&](SpriteEditor* e) {
            // Adding the same file three times gives three lines, each with its own settings.
            for (int i = 0; i < 3; ++i) QVERIFY(e->AddImageFile(frame));
            auto* list = e->findChild<QListWidget*>("images");
            // A plain click selects row 0 and a Ctrl-click adds row 2, leaving row 1 unselected.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(0)).center());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              list->visualItemRect(list->item(2)).center());
            QCOMPARE(list->selectedItems().size(), 2);
            e->SetTransparentColor(QColor(Qt::magenta));
            auto* transparent = e->findChild<QCheckBox*>("transparent");
            QVERIFY(transparent->isChecked());
            // The colour and the checkbox act on both selected rows; row 1 keeps the flag on and
            // black, the colour that WritePicture put at pixel (0,0).
            transparent->click();
            // Held by reference, so the later checks see the editor's edits as they happen,
            // without any saving.
            const PictureSet& set = e->WorkingCopy();
            for (int row : {0, 2}) {
                QCOMPARE(set.items[row].transparent, false);
                QCOMPARE(QColor(set.items[row].red, set.items[row].green, set.items[row].blue),
                         QColor(Qt::magenta));
            }
            QCOMPARE(set.items[1].transparent, true);
            QCOMPARE(QColor(set.items[1].red, set.items[1].green, set.items[1].blue),
                     QColor(Qt::black));

            QVERIFY(e->AddImageFile(frame));  // after row 2
            // Row 3 is now the only selection and carries row 2's cleared flag and magenta.
            QCOMPARE(list->selectedItems(), QList<QListWidgetItem*>{list->item(3)});
            QCOMPARE(set.items[3].transparent, false);
            QCOMPARE(QColor(set.items[3].red, set.items[3].green, set.items[3].blue),
                     QColor(Qt::magenta));

            // Deleting takes every selected line.
            list->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
            // Rows 0 and 1 are selected, so the deletion keeps the old rows 2 and 3, both with
            // transparency off.
            list->item(1)->setSelected(true);
            Trigger(e, "deleteImage");
            QCOMPARE(set.items.size(), std::size_t{2});
            QCOMPARE(list->count(), 2);
            QCOMPARE(set.items[0].transparent, false);
            // Exactly one line stays selected after the delete.
            QCOMPARE(list->selectedItems().size(), 1);
            Press(e, QDialogButtonBox::Ok);
        });
        QCOMPARE(editor.Edit("inv.dxg"), int(QDialog::Accepted));
        PictureSet stored = game_->package->LoadPictures("inv.dxg");
        // Both saved items have transparency off and magenta, so the kept rows are the edited
        // ones.
        QCOMPARE(stored.items.size(), std::size_t{2});
        for (const PictureItem& item : stored.items) {
            QCOMPARE(item.transparent, false);
            QCOMPARE(QColor(item.red, item.green, item.blue), QColor(Qt::magenta));
        }
    }

    void reopeningShowsTheStoredSetAndCancelKeepsIt() {
        // Three items under different names share one picture: each pass overwrites p.png with the
        // same 4 x 3 content and keeps only its png bytes.
        PictureSet set;
        for (const char* name : {"a", "b", "c"}) {
            PictureItem item;
            item.name = name;
            item.png = LoadPictureFile(WritePicture("p.png", {4, 3}, Qt::green)).png;
            set.items.push_back(item);
        }
        // Saved under a nested path, while the title below shows only the part after the last
        // backslash.
        game_->package->SavePictures(set, "rooms\\hall\\bg.dxg");
        ProjectDocument document(*game_);
        SpriteEditor editor(document);
        WhenShown<SpriteEditor>([&](SpriteEditor* e) {
            QCOMPARE(e->windowTitle(), QString("bg.dxg - Sprite editor"));
            QCOMPARE(Names(e), (QStringList{"a", "b", "c"}));
            // On opening, row 0 is current and the dimension shows its picture.
            QCOMPARE(e->findChild<QListWidget*>("images")->currentRow(), 0);
            QCOMPARE(DimensionText(e), QString("Dimension : 4 x 3"));
            e->findChild<QListWidget*>("images")->setCurrentRow(1);
            Trigger(e, "deleteImage");
            QCOMPARE(Names(e), (QStringList{"a", "c"}));
            // The delete exists only in the editor's copy, and Cancel drops it.
            Press(e, QDialogButtonBox::Cancel);
        });
        QCOMPARE(editor.Edit("rooms\\hall\\bg.dxg"), int(QDialog::Rejected));
        // The stored set compares equal, item for item, to the set saved before.
        QCOMPARE(game_->package->LoadPictures("rooms\\hall\\bg.dxg"), set);
    }

    void aReusedEditorShowsNothingOfTheLastSetOnAnEmptyOne() {
        const QString door = WritePicture("door.png", {30, 20}, Qt::red);
        ProjectDocument document(*game_);
        SpriteEditor editor(document);
        WhenShown<SpriteEditor>([&](SpriteEditor* e) {
            // The first session leaves a picture, a colour and transparency in the editor's
            // widgets.
            QVERIFY(e->AddImageFile(door));
            e->SetTransparentColor(QColor(255, 0, 255));
            Press(e, QDialogButtonBox::Ok);
        });
        QCOMPARE(editor.Edit("inv.dxg"), int(QDialog::Accepted));
        // The same editor object is opened again, on a set with nothing stored.
        WhenShown<SpriteEditor>([&](SpriteEditor* e) {
            QVERIFY(Names(e).isEmpty());
            // With no current picture the label keeps only its prefix and shows no size.
            QCOMPARE(DimensionText(e), QString("Dimension :"));
            QVERIFY(!e->findChild<QCheckBox*>("transparent")->isChecked());
            // An empty style sheet means the colour swatch shows nothing from the last session.
            QVERIFY(e->findChild<QPushButton*>("swatch")->styleSheet().isEmpty());
            Press(e, QDialogButtonBox::Cancel);
        });
        QCOMPARE(editor.Edit("dlg.dxg"), int(QDialog::Rejected));
    }

    void addingThroughTheFileDialog() {
        const QString path = WritePicture("frame.01.png", {5, 5}, Qt::white);
        ProjectDocument document(*game_);
        SpriteEditor editor(document);
        WhenShown<SpriteEditor>([&](SpriteEditor* e) {
            // Registered before the action, so the callback runs when the file dialog opens and
            // types the path into it.
            WhenShown<QFileDialog>([&](QFileDialog* dialog) { TypeFileName(dialog, path); });
            Trigger(e, "addImage");
            // "frame.01.png" gives "frame.01" because only the last suffix is removed.
            QCOMPARE(Names(e), QStringList{"frame.01"});
            Press(e, QDialogButtonBox::Ok);
        });
        editor.Edit("dlg.dxg");
        // Edit's result is not checked here; the single stored item shows that Ok saved the
        // addition.
        QCOMPARE(game_->package->LoadPictures("dlg.dxg").items.size(), std::size_t{1});
    }

    void anUnreadablePictureAddsNothing() {
        QFile junk(PathOf("junk.png"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        // The content begins the way a PNG file does but is not a picture.
        junk.write("\x89PNG\r\n\x1a\n but not really");
        junk.close();
        ProjectDocument document(*game_);
        SpriteEditor editor(document);
        WhenShown<SpriteEditor>([&](SpriteEditor* e) {
            QString message;
            // Answers the coming message box with Ok and keeps its text in message for the check
            // below.
            AnswerMessage(QMessageBox::Ok, &message);
            // AddImageFile reports the failure by returning false, and its message names the file.
            QVERIFY(!e->AddImageFile(PathOf("junk.png")));
            QVERIFY2(message.contains("junk.png"), qPrintable(message));
            QVERIFY(Names(e).isEmpty());
            Press(e, QDialogButtonBox::Ok);
        });
        // After Ok with an empty list, the entry reads back with no items.
        editor.Edit("saving.dxg");
        QVERIFY(game_->package->LoadPictures("saving.dxg").items.empty());
    }

    void aCorruptSetIsReportedAndNotOpened() {
        std::vector<uint8_t> junk = {'O', 'D', 'X', 'G', 9, 9};
        // The entry exists, but its content does not load as a picture set.
        game_->package->SaveBytes(junk, "inv.dxg");
        ProjectDocument document(*game_);
        SpriteEditor editor(document);
        QString message;
        // Set up before Edit because the error comes while the set loads.
        AnswerMessage(QMessageBox::Ok, &message);
        // Edit reports the failure as Rejected, and the message names the entry.
        QCOMPARE(editor.Edit("inv.dxg"), int(QDialog::Rejected));
        QVERIFY2(message.contains("inv.dxg"), qPrintable(message));
    }

    void fitToWindowShrinksLargePictures() {
        // 2000 x 1500 is larger than the scroll area, so the fitted preview has to shrink.
        const QString big = WritePicture("big.png", {2000, 1500}, Qt::gray);
        ProjectDocument document(*game_);
        SpriteEditor editor(document);
        WhenShown<SpriteEditor>([&](SpriteEditor* e) {
            e->AddImageFile(big);
            auto* preview = e->findChild<QLabel*>("preview");
            QSize room = e->findChild<QScrollArea*>()->viewport()->size();
            QSize shown = preview->pixmap().size();
            QVERIFY(shown.width() <= room.width() && shown.height() <= room.height());
            // Width to height stays 4:3 within rounding: 400 x 300 gives |1200 - 1200| = 0, and a
            // width one pixel off, 401 x 300, gives 3.
            QVERIFY(std::abs(shown.width() * 3 - shown.height() * 4) <= 4);  // proportions kept
            // The label reports the picture's own size, not the size of the shrunken preview.
            QCOMPARE(DimensionText(e), QString("Dimension : 2000 x 1500"));
            e->findChild<QCheckBox*>("fitToWindow")->click();
            // With fitting turned off, the preview shows the picture at full size.
            QCOMPARE(preview->pixmap().size(), QSize(2000, 1500));
            e->findChild<QCheckBox*>("fitToWindow")->click();
            Press(e, QDialogButtonBox::Cancel);
        });
        editor.Edit("inv.dxg");
    }

    // Narrowed to the smallest window with a large picture shown fitted, every control shows
    // whole and the preview does not scroll.
    void everyControlFitsTheNarrowestWindow() {
        // The long name makes the list line wide, so even this line has to fit the narrow window.
        const QString big =
            WritePicture("a rather long picture name for the list.png", {2000, 1500}, Qt::gray);
        ProjectDocument document(*game_);
        SpriteEditor editor(document);
        WhenShown<SpriteEditor>([&](SpriteEditor* e) {
            QVERIFY(e->AddImageFile(big));
            e->resize(kNarrowestWindow);
            // Lets the resize and the layout run before any size is read.
            QApplication::processEvents();
            // Fails if the controls' minimum sizes keep the window larger than kNarrowestWindow.
            QCOMPARE(e->size(), kNarrowestWindow);
            // FirstHiddenControl gives the name of the first control not fully shown, or an empty
            // string if all are; the name goes into the failure message.
            const QString hidden = FirstHiddenControl(e);
            QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
            Press(e, QDialogButtonBox::Cancel);
        });
        editor.Edit("inv.dxg");
    }
};

}  // namespace ondrel::editor

// QTEST_MAIN supplies main and the application object, and the .moc include builds the Q_OBJECT
// test class defined in this .cpp file.
QTEST_MAIN(ondrel::editor::SpriteEditorTest)
#include "sprite_editor_qtest.moc"
