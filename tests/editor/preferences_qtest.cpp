/*
 * Qt Test suite that drives the preferences dialog through its named child widgets and checks both
 * what it shows and what it writes back into the game. Each test starts from a fresh temporary
 * directory, a new game, its document, a sprite editor and the dialog, all built in `init` and
 * destroyed in `cleanup` in the reverse order. `WithDialog` registers a callback before calling
 * `Edit`, so the callback acts on the dialog while it is shown. The tests then compare
 * `game().prefs`, saved package bytes and the document's undo stack against what OK, Cancel or the
 * immediate sound edits should have produced.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "child_controls.h"
#include "dialogs/sprite_editor.h"
#include "ondrel/record_codec.h"
#include "picture_fixture.h"
#include "preferences/preferences_dialog.h"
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
using testing::Child;
using testing::OnePicture;
using testing::Press;
using testing::TypeFileName;
using testing::WhenShown;

// Item texts in index order, so a test can compare a chooser's full offer, including its order and
// what it leaves out.
QStringList Items(QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

// Colour of the preview panel's picture at a point of the panel's contents, or an invalid colour
// when the panel shows no picture.
QColor PreviewColorAt(QLabel* panel, QPoint at) {
    // Works only for a picture centred in the contents rectangle, as the dialog shows it. For
    // example, a 238x119 picture in 238x178 contents starts at (0, 29), since (178 - 119) / 2 is
    // 29 in integer division. A point outside the picture gives an invalid colour, so a test can
    // tell a margin from a black pixel.
    QPixmap shown = panel->pixmap();
    if (shown.isNull()) return {};
    const QRect inner = panel->contentsRect();
    const QPoint origin = inner.topLeft() + QPoint((inner.width() - shown.width()) / 2,
                                                   (inner.height() - shown.height()) / 2);
    const QPoint local = at - origin;
    const QImage image = shown.toImage();
    return image.rect().contains(local) ? image.pixelColor(local) : QColor();
}

// A point that lies on any picture centred in the panel, whatever its size.
QPoint CentreOf(QLabel* panel) {
    return panel->contentsRect().center();
}

}  // namespace

// Each of the owned objects below is built from a reference to the one declared above it, so they
// must be destroyed dialog first and game last.
class PreferencesTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> temp_;
    std::unique_ptr<Project> game_;
    std::unique_ptr<ProjectDocument> document_;
    std::unique_ptr<SpriteEditor> sprite_;
    std::unique_ptr<PreferencesDialog> dialog_;

    // Every file a test writes goes into the per-test temporary directory, so nothing outlives the
    // test.
    QString PathOf(const QString& file) const { return temp_->filePath(file); }
    Project& game() { return *game_; }
    // The document's undo stack, where tests count and name the steps that edits leave.
    QUndoStack& stack() { return *document_->stack(); }

    // The stream is a temporary, so it is flushed and closed at the end of the statement, and the
    // file is complete before its path is handed out.
    QString WriteFile(const QString& file, const std::vector<uint8_t>& bytes) {
        const QString path = PathOf(file);
        std::ofstream(path.toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }

    // Opens the dialog, runs `act` on it while it is shown, and closes it when `act` did not.
    void WithDialog(std::function<void(PreferencesDialog*)> act) {
        // The hook must be registered before `Edit`, or it would not be in place when the dialog
        // appears.
        WhenShown<PreferencesDialog>(act);
        dialog_->Edit();
    }

  private Q_SLOTS:
    // The SDL dummy audio driver lets the play and sound tests run where no audio device exists.
    void initTestCase() { qputenv("SDL_AUDIODRIVER", "dummy"); }

    // Runs before each test, so every test starts from a new game with no undo steps.
    void init() {
        temp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(temp_->isValid());
        // The game file lies inside the temporary directory, and `SaveGame` later writes there.
        game_ = std::make_unique<Project>(NewGame(PathOf("game.adg").toStdString()));
        document_ = std::make_unique<ProjectDocument>(*game_);
        sprite_ = std::make_unique<SpriteEditor>(*document_);
        dialog_ = std::make_unique<PreferencesDialog>(*document_, *sprite_);
    }

    // Releases the objects in the reverse order of their construction, so no object outlives the
    // one it refers to. The temporary directory is replaced by the next `init`.
    void cleanup() {
        dialog_.reset();
        sprite_.reset();
        document_.reset();
        game_.reset();
    }

    void aNewGameOpensWithItsDefaultsAndCancelWritesNothing() {
        const tprefsrec before = game().prefs;
        WithDialog([&](PreferencesDialog* d) {
            QCOMPARE(d->windowTitle(), QString("Global preferences"));
            QCOMPARE(Child<QTabWidget>(d, "pages")->currentIndex(), 0);
            QCOMPARE(Child<QLineEdit>(d, "caption")->text(), QString("New game"));
            QCOMPARE(Child<QComboBox>(d, "resolution")->currentText(), QString("640x480"));
            QVERIFY(Child<QRadioButton>(d, "startNewGame")->isChecked());
            QCOMPARE(Child<QPlainTextEdit>(d, "messages")->toPlainText(),
                     QString("I can not use this"));
            QCOMPARE(Child<QSlider>(d, "musicvolume")->value(), 7);
            QVERIFY(!Child<QCheckBox>(d, "dlgimage")->isChecked());
            auto* dlg = Child<QLabel>(d, "dlgPreview");
            QCOMPARE(dlg->text(), QString());
            QCOMPARE(PreviewColorAt(dlg, CentreOf(dlg)), QColor(Qt::black));
            QCOMPARE(Child<QLabel>(d, "savingPreview")->text(), QString("No preview"));
            // The speak, fight music and extra volume controls stay hidden but still carry their
            // values, as the OK test checks.
            QVERIFY(!Child<QCheckBox>(d, "speak")->isVisible());
            QVERIFY(!Child<QComboBox>(d, "fightmusic")->isVisible());
            QVERIFY(!Child<QSlider>(d, "extravolume")->isVisible());
            QCOMPARE(Child<QListWidget>(d, "sounds")->currentItem()->text(),
                     QString("On pick up item"));
            QCOMPARE(Child<QLineEdit>(d, "soundName")->text(), QString("click"));

            // An edit made just before Cancel must leave no trace in the record or on the stack.
            Child<QLineEdit>(d, "caption")->setText("Changed");
            Press(d, QDialogButtonBox::Cancel);
        });
        QCOMPARE(game().prefs, before);
        QCOMPARE(stack().count(), 0);
    }

    // A game made elsewhere: OK stores what was typed as UTF-8 and leaves every other byte.
    void textsNotInUtf8KeepTheirBytes() {
        const std::string path = PathOf("western.adg").toStdString();
        testing::MakeWesternGame(path);
        const auto saved = testing::EntryBytes(path);
        // The dialog, sprite editor and document refer to the current project, so they go before
        // `game_` is replaced.
        dialog_.reset();
        sprite_.reset();
        document_.reset();
        game_ = std::make_unique<Project>(LoadProject(path));
        document_ = std::make_unique<ProjectDocument>(*game_);
        sprite_ = std::make_unique<SpriteEditor>(*document_);
        dialog_ = std::make_unique<PreferencesDialog>(*document_, *sprite_);
        const tprefsrec before = game().prefs;

        WithDialog([&](PreferencesDialog* d) {
            // The caption is shown as readable text although the record's bytes are not UTF-8.
            QCOMPARE(Child<QLineEdit>(d, "caption")->text(), QString::fromUtf8("Caf\u00e9 \u20ac"));
            auto* messages = Child<QPlainTextEdit>(d, "messages");
            QCOMPARE(messages->toPlainText(),
                     QString::fromUtf8("Nicht m\u00f6glich\nGr\u00fc\u00dfe"));
            // Two changes, a checkbox and one message line, so only those fields may differ after
            // OK.
            Child<QCheckBox>(d, "dlgimage")->setChecked(true);
            messages->setPlainText(QString::fromUtf8("Nicht m\u00f6glich\nGr\u00fc\u00dfe!"));
            Press(d, QDialogButtonBox::Ok);
        });
        tprefsrec expected = before;
        expected.dlgimage = "true";
        // Only the edited line is re-encoded, and as UTF-8. The untouched caption and the other
        // message keep their original bytes.
        expected.wrongmsgs[1] = "Gr\u00fc\u00dfe!";  // typed: UTF-8
        QVERIFY(game().prefs == expected);

        // After saving, "prefs.dat" must hold exactly the expected record, and every other entry
        // of the package must be byte-identical to the original file.
        SaveGame(game());
        auto written = testing::EntryBytes(path);
        QVERIFY(written.at("prefs.dat") == EncodeRecord(expected));
        written.erase("prefs.dat");
        auto unchanged = saved;
        unchanged.erase("prefs.dat");
        QVERIFY(written == unchanged);
    }

    void okStoresTheRecordAsOneStep() {
        // Objects sit in slots 3, 1 and 2. The character chooser lists them in slot order and
        // drops the non-character "rock", giving "amy, zed".
        game().objects.Edit(3) = NewObjectRecord("zed", "character", game().prefs);
        game().objects.Edit(1) = NewObjectRecord("amy", "character", game().prefs);
        game().objects.Edit(2) = NewObjectRecord("rock", "object", game().prefs);
        game().rooms.Edit(0).name = "menu";
        game().cursors.Edit(0).name = "arrow";
        game().cursors.Edit(1).name = "hand";
        game().musics.Edit(0).name = "battle";
        // Hidden fields set before the dialog opens; OK must keep them.
        game().prefs.fightmusic = "battle";  // hidden, and kept
        game().prefs.extravolume = 400;
        game().prefs.speak = true;
        const tprefsrec before = game().prefs;

        WithDialog([&](PreferencesDialog* d) {
            QCOMPARE(Items(Child<QComboBox>(d, "mainchar")), (QStringList{"amy", "zed"}));
            Child<QLineEdit>(d, "caption")->setText("Castle");
            Child<QComboBox>(d, "mainchar")->setCurrentText("zed");
            Child<QRadioButton>(d, "goToMenu")->click();
            Child<QComboBox>(d, "menuroom")->setCurrentText("menu");
            Child<QComboBox>(d, "defcursor")->setCurrentText("arrow");
            Child<QComboBox>(d, "handcursor")->setCurrentText("hand");
            Child<QComboBox>(d, "resolution")->setCurrentText("800x600");
            Child<QCheckBox>(d, "fullscreen")->click();
            Child<QCheckBox>(d, "music")->click();
            Child<QPlainTextEdit>(d, "messages")->setPlainText("Hmm\nNo\nNot that");
            // The slider moves in steps of 100 in the record, so 3 is stored as 300.
            Child<QSlider>(d, "musicvolume")->setValue(3);
            Child<QCheckBox>(d, "dlgimage")->click();
            Press(d, QDialogButtonBox::Ok);
        });
        const tprefsrec& p = game().prefs;
        QCOMPARE(p.caption, std::string("Castle"));
        QCOMPARE(p.mainchar, std::string("zed"));
        QCOMPARE(p.menuroom, std::string("menu"));
        QCOMPARE(p.defcursor, std::string("arrow"));
        QCOMPARE(p.handcursor, std::string("hand"));
        QCOMPARE(p.width, 800);
        QCOMPARE(p.height, 600);
        QVERIFY(p.fullscreen);
        QVERIFY(!p.music);
        QCOMPARE(p.wrongmsgs[2], std::string("Not that"));
        // Entries beyond the three typed lines are stored empty.
        QCOMPARE(p.wrongmsgs[3], std::string());
        QCOMPARE(p.musicvolume, 300);
        QCOMPARE(p.dlgimage, std::string("true"));
        QCOMPARE(p.fightmusic, std::string("battle"));
        QCOMPARE(p.extravolume, 400);
        QVERIFY(p.speak);
        // All the changes made in one OK session form a single undo step, named after the dialog.
        QCOMPARE(stack().count(), 1);
        QCOMPARE(stack().undoText(), QString("Global preferences"));
        const tprefsrec after = p;
        // Undo brings back the record as it was before the dialog, and redo the record OK stored.
        stack().undo();
        QCOMPARE(game().prefs, before);
        stack().redo();
        QCOMPARE(game().prefs, after);

        // Reopened, the dialog shows the stored record.
        WithDialog([&](PreferencesDialog* d) {
            QVERIFY(Child<QRadioButton>(d, "goToMenu")->isChecked());
            QCOMPARE(Child<QComboBox>(d, "menuroom")->currentText(), QString("menu"));
            QCOMPARE(Child<QComboBox>(d, "fightmusic")->currentText(), QString("battle"));
            // The stored 400 is shown as slider position 4.
            QCOMPARE(Child<QSlider>(d, "extravolume")->value(), 4);
            QVERIFY(Child<QCheckBox>(d, "speak")->isChecked());
            Press(d, QDialogButtonBox::Cancel);
        });
    }

    // OK stores only what the author changed: fields the dialog cannot show as stored (a name
    // no chooser offers, text that is not UTF-8) stay byte for byte.
    void okStoresOnlyWhatTheAuthorChanged() {
        // Fields the dialog can only show in another form: non-UTF-8 text, and a cursor name that
        // no chooser offers.
        game().prefs.caption = "Schlo\xdf";  // Windows-1252
        game().prefs.defcursor = "gone";
        game().prefs.wrongmsgs[0] = "Das geht nicht \xe4";
        tprefsrec wanted = game().prefs;
        wanted.fullscreen = !wanted.fullscreen;
        WithDialog([&](PreferencesDialog* d) {
            Child<QCheckBox>(d, "fullscreen")->click();
            Press(d, QDialogButtonBox::Ok);
        });
        // The comparison is of encoded bytes, so any change at all to an untouched field fails it.
        QVERIFY(EncodeRecord(game().prefs) == EncodeRecord(wanted));
    }

    void moreThanTenMessagesAreRefusedAndTheDialogStays() {
        const tprefsrec before = game().prefs;
        QString refused;
        bool stayed = false;
        WithDialog([&](PreferencesDialog* d) {
            Child<QPlainTextEdit>(d, "messages")->setPlainText("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11");
            // The answer is registered before OK, so the refusal box is dismissed with Ok and its
            // text captured.
            AnswerMessage(QMessageBox::Ok, &refused);
            Press(d, QDialogButtonBox::Ok);
            // A refused OK leaves the dialog open.
            stayed = d->isVisible();
            // The refusal moves the dialog to page 1, the page holding the messages.
            QCOMPARE(Child<QTabWidget>(d, "pages")->currentIndex(), 1);
            // The second OK succeeds, so a refused attempt adds no undo step, and only this one
            // counts.
            Child<QPlainTextEdit>(d, "messages")->setPlainText("1\n2");
            Press(d, QDialogButtonBox::Ok);
        });
        QVERIFY(stayed);
        QVERIFY2(refused.contains("11 lines"), qPrintable(refused));
        QCOMPARE(game().prefs.wrongmsgs[1], std::string("2"));
        QCOMPARE(game().prefs.wrongmsgs[2], std::string());
        QCOMPARE(game().prefs.caption, before.caption);
        QCOMPARE(stack().count(), 1);
    }

    void previewsShowPictureZeroOrNoPreview() {
        // A 40x20 red picture stored as the saving picture.
        game().package->SavePictures(OnePicture({40, 20}, Qt::red), "saving.dxg");
        WithDialog([&](PreferencesDialog* d) {
            auto* saving = Child<QLabel>(d, "savingPreview");
            QCOMPARE(saving->text(), QString());
            QCOMPARE(PreviewColorAt(saving, CentreOf(saving)), QColor(Qt::red));
            // A 2:1 picture that fills the width leaves bands above and below it, so the top-left
            // corner of the contents lies outside the picture.
            QVERIFY(!PreviewColorAt(saving, saving->contentsRect().topLeft()).isValid());
            // Smaller than the panel: grown with its proportions kept.
            QCOMPARE(saving->pixmap().width(), saving->contentsRect().width());
            QCOMPARE(saving->pixmap().height(), saving->contentsRect().width() / 2);

            auto* dlg = Child<QLabel>(d, "dlgPreview");
            auto* use = Child<QCheckBox>(d, "dlgimage");
            // Checking dlgimage switches the preview to the dialog image.
            use->click();  // an empty dlg.dxg
            QCOMPARE(dlg->text(), QString("No preview"));
            QVERIFY(dlg->pixmap().isNull());
            // Unchecking it returns the preview to the black picture it showed before.
            use->click();
            QCOMPARE(dlg->text(), QString());
            QCOMPARE(PreviewColorAt(dlg, CentreOf(dlg)), QColor(Qt::black));

            // A picture stored through the Sprite button shows once the sprite editor closes.
            WhenShown<SpriteEditor>([&](SpriteEditor* e) {
                QVERIFY(e->windowTitle().startsWith("dlg.dxg"));
                const QString picture = PathOf("blue.png");
                QImage blue(600, 100, QImage::Format_RGB32);
                blue.fill(Qt::blue);
                blue.save(picture);
                QVERIFY(e->AddImageFile(picture));
                Press(e, QDialogButtonBox::Ok);
            });
            // Re-checked, so the preview follows the dialog image again once the sprite editor
            // closes.
            use->click();
            Child<QPushButton>(d, "dlgSprite")->click();
            // Wider than the panel: shrunk with its proportions kept, centred.
            QCOMPARE(PreviewColorAt(dlg, CentreOf(dlg)), QColor(Qt::blue));
            QCOMPARE(dlg->pixmap().width(), dlg->contentsRect().width());
            // 600x100 shrunk to the contents width keeps its 6:1 proportion.
            QCOMPARE(dlg->pixmap().height(), dlg->contentsRect().width() / 6);
            Press(d, QDialogButtonBox::Cancel);
        });
        // The sprite edit is its own undo step and survives Cancel of the preferences dialog.
        QCOMPARE(stack().undoText(), QString("Edit sprite"));
    }

    void soundsAreRenamedAndReplacedAtOnceEachAStep() {
        const QString door = WriteFile("door.wav", ClickWave());
        std::vector<uint8_t> broken = ClickWave();
        // Cut to 30 bytes, the file cannot be loaded as a sound.
        broken.resize(30);
        const QString bad = WriteFile("broken.wav", broken);
        const WaveSet before = game().sounds;
        QString refused;
        WithDialog([&](PreferencesDialog* d) {
            auto* name = Child<QLineEdit>(d, "soundName");
            // Each keystroke renames at once, yet all the typing stays a single undo step.
            name->selectAll();
            QTest::keyClicks(name, "pick");
            QCOMPARE(game().sounds.items[0].name, std::string("pick"));
            QCOMPARE(stack().count(), 1);  // the typing is one step

            auto* list = Child<QListWidget>(d, "sounds");
            list->setCurrentRow(1);
            // Row 1 holds a sound named "click" too, so the name field follows the selection.
            QCOMPARE(name->text(), QString("click"));
            WhenShown<QFileDialog>([&](QFileDialog* files) {
                QCOMPARE(files->nameFilters(), QStringList{"Waves (*.wav)"});
                TypeFileName(files, door);
            });
            // Browse loads the chosen file into the selected sound and names the sound after the
            // file.
            Child<QPushButton>(d, "browse")->click();
            QCOMPARE(name->text(), QString("door.wav"));
            QCOMPARE(game().sounds.items[1].wav, ClickWave());

            // The answer must be ready before the load fails, since the failure is reported in a
            // message box.
            AnswerMessage(QMessageBox::Ok, &refused);
            QVERIFY(!d->LoadSoundFile(bad));
            // A failed load leaves the selected sound as it was.
            QCOMPARE(game().sounds.items[1].name, std::string("door.wav"));
            Press(d, QDialogButtonBox::Cancel);
        });
        QVERIFY2(refused.contains("broken.wav"), qPrintable(refused));
        // Cancel keeps what changed at once.
        QCOMPARE(game().sounds.items[1].name, std::string("door.wav"));
        // Two steps: the rename and the replacement. Undoing both restores the whole sound set.
        QCOMPARE(stack().count(), 2);
        stack().undo();
        stack().undo();
        QCOMPARE(game().sounds, before);
    }

    void playReportsASoundThatCannotBePlayed() {
        // Three bytes that cannot be played; the report must name the sound.
        game().sounds.items[2] = WaveItem{"noise", {1, 2, 3}};
        QString reported;
        WithDialog([&](PreferencesDialog* d) {
            Child<QListWidget>(d, "sounds")->setCurrentRow(2);
            AnswerMessage(QMessageBox::Ok, &reported);
            Child<QPushButton>(d, "play")->click();
            Press(d, QDialogButtonBox::Cancel);
        });
        QVERIFY2(reported.contains("noise"), qPrintable(reported));
    }
};

}  // namespace ondrel::editor

// Creates the application and runs the slots. The moc include that follows is needed because the
// class with Q_OBJECT is declared in this file.
QTEST_MAIN(ondrel::editor::PreferencesTest)
#include "preferences_qtest.moc"
