/*
 * Drives the main form's cursor and music editor windows through Qt's test framework, plus the
 * object and room windows for the keyboard test. Before each test, init builds a game in a fresh
 * temporary folder, saves it, and opens it in a new Tmainform. Each test opens windows the way a
 * user does, by double-clicking a node in the project tree. It then edits fields and presses OK,
 * and checks the stored records, the package entries and the undo stack. Small helpers build a
 * one-image PNG picture set and a silent WAVE file, and test whether a file dialog filter matches
 * a file name.
 */
#include <QBuffer>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTest>
#include <fstream>

#include "cursor/cursor_editor.h"
#include "frame/tmainform.h"
#include "mixer_audio.h"
#include "music/music_editor.h"
#include "ondrel/record_file.h"
#include "project/items.h"
#include "project/new_game.h"
#include "project/save_game.h"
#include "text/qt_text.h"
#include "when_shown.h"

namespace ondrel::editor {

using testing::AnswerMessage;
using testing::WhenShown;

namespace {

// Searches the whole tree for a node whose text is `text` and whose direct parent's text is
// `parent`, so the same name under two categories is told apart. It returns nullptr when nothing
// matches; a top-level node never matches because it has no parent.
QTreeWidgetItem* Node(QTreeWidget* tree, const QString& parent, const QString& text) {
    for (QTreeWidgetItem* item : tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive))
        if (item->parent() && item->parent()->text(0) == parent) return item;
    return nullptr;
}

// Encodes one solid-colour image as PNG bytes in memory through a QBuffer, and returns it as the
// only item of a picture set, named "pointer" and not transparent.
PictureSet OnePicture(int width, int height, QColor color = Qt::red) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    PictureItem item;
    item.name = "pointer";
    item.transparent = false;
    item.png.assign(bytes.begin(), bytes.end());
    return PictureSet{{item}};
}

// `seconds` of silence as a RIFF WAVE file (16-bit mono, 22050 Hz), long enough to be playing
// while a test looks.
std::vector<uint8_t> SilentWave(int seconds) {
    std::vector<uint8_t> out;
    // Appends `value` little-endian, lowest byte first, in `bytes` bytes; for example, put(16, 2)
    // appends 0x10 then 0x00.
    auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    auto text = [&](const char* four) { out.insert(out.end(), four, four + 4); };
    // Sample bytes are 22050 samples a second × 2 bytes per 16-bit sample × seconds; four seconds
    // gives 176400.
    const uint32_t data = 22050u * 2u * static_cast<uint32_t>(seconds);
    text("RIFF");
    // The RIFF size counts everything after this field: "WAVE" (4 bytes), the 24-byte fmt chunk
    // and the 8-byte data header make 36, then the samples.
    put(36 + data, 4);
    text("WAVE");
    text("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(22050, 4);
    // The byte rate is 22050 × 2 = 44100, the block is 2 bytes per frame, and the sample size is
    // 16 bits.
    put(44100, 4);
    put(2, 2);
    put(16, 2);
    text("data");
    put(data, 4);
    // Zero-valued 16-bit PCM samples are silence.
    out.resize(out.size() + data, 0);
    return out;
}

// Whether the file dialog's selected filter lets `file` be seen.
bool FilterShows(const QString& filter, const QString& file) {
    // Takes the text between the first '(' and the next ')'; for "Music (*.mid *.mp3)" that is
    // "*.mid *.mp3". Each space-separated wildcard is then tried with QDir::match.
    const QString patterns = filter.section('(', 1).section(')', 0, 0);
    for (const QString& pattern : patterns.split(' ', Qt::SkipEmptyParts))
        if (QDir::match(pattern, file)) return true;
    return false;
}

}  // namespace

// Each private slot is run by QTest, with init before and cleanup after every test, so no test
// sees another's files or windows.
class CursorMusicTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> temp_;
    std::unique_ptr<Project> project_;
    // The frame is built on *project_, so cleanup resets the frame before the project.
    std::unique_ptr<Tmainform> frame_;

    template <class W>
    W* OpenFromTree(const QString& parent, const QString& name) {
        Q_EMIT frame_->tree()->itemDoubleClicked(Node(frame_->tree(), parent, name), 0);
        QList<QMdiSubWindow*> windows = frame_->documents()->subWindowList();
        return windows.isEmpty() ? nullptr : qobject_cast<W*>(windows.last()->widget());
    }

  private Q_SLOTS:
    // SDL reads this variable to pick its audio driver; setting it before any test lets the player
    // run without a sound device.
    void initTestCase() { qputenv("SDL_AUDIODRIVER", "dummy"); }

    void init() {
        temp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(temp_->isValid());
        const std::string path = temp_->filePath("game.adg").toStdString();
        Project game = editor::NewGame(path);
        AddItem(game, Category::Cursors);  // cursor0
        // Only cursor0 gets a picture set. anEmptySetShowsNoImages and the speed test rely on
        // cursor1 having none of its own.
        game.package->SavePictures(OnePicture(32, 32), "cursors\\cursor0\\sprite.dxg");
        AddItem(game, Category::Cursors);  // cursor1
        AddItem(game, Category::Music);    // music0
        AddItem(game, Category::Music);    // music1
        // music1 names theme.mid, which the clash question and the file label test both use.
        game.musics.Edit(1).filename = "theme.mid";
        AddItem(game, Category::Objects);  // object0
        AddItem(game, Category::Rooms);    // room0
        SaveGame(game);
        project_ = std::make_unique<Project>();
        // The frame is handed an empty project; OpenGameFile loads the saved game into it, and the
        // tests then read project_ directly.
        frame_ = std::make_unique<Tmainform>(*project_, temp_->path().toStdString());
        QVERIFY(frame_->OpenGameFile(QString::fromStdString(path)));
    }
    void cleanup() {
        frame_.reset();
        project_.reset();
    }

    void hotspotDraggedInThePreviewAndRenameMovesTheFolder() {
        auto* editor = OpenFromTree<CursorEditor>("Cursors", "cursor0");
        QVERIFY(editor);
        QCOMPARE(editor->windowTitle(), QString("cursor0 - Cursor editor"));
        QCOMPARE(editor->counter()->text(), QString("1 / 1"));
        // The 32 × 32 image sits at (8, 8): the hotspot 0, 0 is grabbed there and dragged.
        QTest::mousePress(editor->preview(), Qt::LeftButton, {}, QPoint(9, 10));
        // Sent by hand so the move carries LeftButton in its buttons state and the preview sees a
        // drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(20, 15), QPointF(20, 15), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor->preview(), &move);
        QTest::mouseRelease(editor->preview(), Qt::LeftButton, {}, QPoint(20, 15));
        // The hotspot lands where the pointer is released minus the image offset: 20 − 8 = 12 and
        // 15 − 8 = 7, not the press-to-release distance of 11, 5.
        QCOMPARE(editor->hotspotX()->value(), 12);
        QCOMPARE(editor->hotspotY()->value(), 7);
        QCOMPARE(project_->cursors[0].hotx, 0);  // nothing stored before OK

        editor->findChild<QLineEdit*>("name")->setText("cursor1");
        QString refusal;
        // Set before Accept so the message Accept shows gets answered and its text kept; the
        // rename is refused and the record is left as it was.
        AnswerMessage(QMessageBox::Ok, &refusal);
        editor->Accept();
        QCOMPARE(refusal, QString("Another cursor is already named cursor1"));
        QCOMPARE(project_->cursors[0].name, std::string("cursor0"));

        editor->findChild<QLineEdit*>("name")->setText("arrow");
        editor->Accept();
        QCOMPARE(project_->cursors[0].name, std::string("arrow"));
        QCOMPARE(project_->cursors[0].hotx, 12);
        // Accepting a rename also moves the picture set to the folder of the new name.
        QVERIFY(project_->package->HasEntry("cursors\\arrow\\sprite.dxg"));
        QVERIFY(!project_->package->HasEntry("cursors\\cursor0\\sprite.dxg"));
        QVERIFY(Node(frame_->tree(), "Cursors", "arrow"));

        frame_->document().stack()->undo();  // one step: record and folder together
        QCOMPARE(project_->cursors[0].name, std::string("cursor0"));
        QCOMPARE(project_->cursors[0].hotx, 0);
        QVERIFY(project_->package->HasEntry("cursors\\cursor0\\sprite.dxg"));
    }

    // A rename made in one window retitles the other window on the item, which keeps what was
    // typed in it; its own OK then stores that over the renamed record.
    void aRenameElsewhereRetitlesTheOtherWindow() {
        auto* first = OpenFromTree<CursorEditor>("Cursors", "cursor0");
        auto* second = OpenFromTree<CursorEditor>("Cursors", "cursor0");
        second->hotspotY()->setValue(9);
        first->findChild<QLineEdit*>("name")->setText("arrow");
        first->hotspotX()->setValue(4);
        first->Accept();
        // Accepting closes its own window; the second window on the same item stays open.
        QCOMPARE(frame_->documents()->subWindowList().size(), 1);
        QCOMPARE(second->windowTitle(), QString("arrow - Cursor editor"));
        QCOMPARE(second->findChild<QLineEdit*>("name")->text(), QString("arrow"));
        // The fields the second window never touched now show the stored values from the first
        // window's OK, and its own edit, y = 9, stays.
        QCOMPARE(second->hotspotX()->value(), 4);
        QCOMPARE(second->hotspotY()->value(), 9);
        QCOMPARE(second->counter()->text(), QString("1 / 1"));  // the moved picture set
        second->Accept();
        QCOMPARE(project_->cursors[0].name, std::string("arrow"));
        QCOMPARE(project_->cursors[0].hotx, 4);
        QCOMPARE(project_->cursors[0].hoty, 9);

        auto* music = OpenFromTree<MusicEditor>("Music", "music0");
        auto* other = OpenFromTree<MusicEditor>("Music", "music0");
        other->findChild<QLineEdit*>("name")->setText("song");
        music->findChild<QLineEdit*>("name")->setText("tune");
        music->Accept();
        // A rename elsewhere changes the title but not a name this window was editing, and undo
        // restores the title the same way.
        QCOMPARE(other->windowTitle(), QString("tune- Music editor"));
        QCOMPARE(other->findChild<QLineEdit*>("name")->text(), QString("song"));
        frame_->document().stack()->undo();
        QCOMPARE(other->windowTitle(), QString("music0- Music editor"));
        QCOMPARE(other->findChild<QLineEdit*>("name")->text(), QString("song"));
        other->Accept();
        // The other window's OK stores the name typed in it over the renamed record.
        QCOMPARE(project_->musics[0].name, std::string("song"));
    }

    void anEmptySetShowsNoImages() {
        auto* editor = OpenFromTree<CursorEditor>("Cursors", "cursor1");
        QVERIFY(editor);
        // cursor1 has no pictures, so the counter reads 0 / 0 and "next" is off.
        QCOMPARE(editor->counter()->text(), QString("0 / 0"));
        QVERIFY(!editor->findChild<QPushButton*>("next")->isEnabled());
    }

    void aChosenFileIsCopiedAndUndone() {
        auto* editor = OpenFromTree<MusicEditor>("Music", "music0");
        QVERIFY(editor);
        QCOMPARE(editor->windowTitle(), QString("music0- Music editor"));
        QCOMPARE(editor->time()->text(), QString("00:00"));
        const QString chosen = temp_->filePath("tune.mid");
        WriteFileBytes(chosen.toStdString(), std::vector<uint8_t>{'M', 'T', 'h', 'd'});
        // ChooseFile copies the chosen file into the work folder's music/ and points the entry at
        // it.
        QVERIFY(editor->ChooseFile(chosen));
        QCOMPARE(project_->musics[0].filename, std::string("tune.mid"));
        const std::string copy = project_->workfolder.path() + "music/tune.mid";
        QCOMPARE(ReadFileBytes(copy), (std::vector<uint8_t>{'M', 'T', 'h', 'd'}));
        QCOMPARE(editor->filename()->text(), QString("Filename : tune.mid"));

        // music1 names theme.mid; another file of that name asks before replacing it.
        WriteFileBytes(project_->workfolder.path() + "music/theme.mid", std::vector<uint8_t>{1});
        const QString other = temp_->filePath("theme.mid");
        WriteFileBytes(other.toStdString(), std::vector<uint8_t>{2});
        QString question;
        // Answering No cancels the choice: ChooseFile returns false and the entry keeps tune.mid.
        AnswerMessage(QMessageBox::No, &question);
        QVERIFY(!editor->ChooseFile(other));
        QVERIFY(question.startsWith("Another music entry plays a different file named theme.mid"));
        QCOMPARE(project_->musics[0].filename, std::string("tune.mid"));

        QString failure;
        AnswerMessage(QMessageBox::Ok, &failure);
        // A save into a folder that does not exist fails and is reported with a message naming the
        // file.
        QVERIFY(!editor->SaveFileAs(temp_->filePath("no/such/folder/out.mid")));
        QVERIFY(failure.contains("out.mid"));

        // A single undo takes back the chosen file, clearing the name and deleting the copy;
        // neither the refused choice nor the failed save left a step to undo first.
        frame_->document().stack()->undo();
        QCOMPARE(project_->musics[0].filename, std::string());
        QVERIFY(!std::filesystem::exists(copy));
    }

    // Every kind of music the player plays is offered when "Browse" opens.
    void browseShowsEveryKindOfMusicAtFirst() {
        auto* editor = OpenFromTree<MusicEditor>("Music", "music0");
        QVERIFY(editor);
        QString filter;
        // Reads the filter the dialog opens with, then rejects the dialog so the click can return.
        WhenShown<QFileDialog>([&](QFileDialog* dialog) {
            filter = dialog->selectedNameFilter();
            dialog->reject();
        });
        for (QPushButton* button : editor->findChildren<QPushButton*>())
            if (button->text() == "Browse") button->click();
        // Upper-case extensions must show too, as theme.MID does.
        for (const char* file :
             {"theme.mid", "theme.MID", "song.mp3", "old.mp2", "loop.ogg", "drums.wav"})
            QVERIFY2(FilterShows(filter, file), qPrintable(filter + " hides " + file));
        QVERIFY(!FilterShows(filter, "notes.txt"));
    }

    // "Filename :" shows the entry's file alone until this entry's file changes.
    void theFileLabelChangesOnlyWithTheEntrysFile() {
        auto* editor = OpenFromTree<MusicEditor>("Music", "music1");
        QVERIFY(editor);
        // Before any change the label holds the bare file name; after a change to this entry it
        // carries the "Filename : " prefix, and the prefix stays through undo.
        QCOMPARE(editor->filename()->text(), QString("theme.mid"));
        auto* other = OpenFromTree<MusicEditor>("Music", "music0");
        other->findChild<QLineEdit*>("name")->setText("tune");
        other->Accept();  // a change to another entry
        QCOMPARE(project_->musics[0].name, std::string("tune"));
        // Accepting another entry's window leaves this label untouched.
        QCOMPARE(editor->filename()->text(), QString("theme.mid"));

        const QString chosen = temp_->filePath("march.mid");
        WriteFileBytes(chosen.toStdString(), std::vector<uint8_t>{'M', 'T', 'h', 'd'});
        QVERIFY(editor->ChooseFile(chosen));
        QCOMPARE(editor->filename()->text(), QString("Filename : march.mid"));
        frame_->document().stack()->undo();
        QCOMPARE(editor->filename()->text(), QString("Filename : theme.mid"));
    }

    // One player for all windows: playing in one stops the other, which then shows no
    // position and leaves the music alone when it closes.
    void playingInOneWindowStopsTheOther() {
        // Four seconds of silence keeps the player busy through the 1.3 s wait.
        WriteFileBytes(project_->workfolder.path() + "music/quiet.wav", SilentWave(4));
        project_->musics.Edit(0).filename = "quiet.wav";
        project_->musics.Edit(1).filename = "quiet.wav";
        auto* first = OpenFromTree<MusicEditor>("Music", "music0");
        auto* second = OpenFromTree<MusicEditor>("Music", "music1");
        QVERIFY(first && second);
        QVERIFY(first->Play());
        QVERIFY(second->Play());
        // After 1300 ms the playing window shows 00:01, the whole seconds passed; the window that
        // was stopped by the second Play shows 00:00.
        QTest::qWait(1300);
        QCOMPARE(second->time()->text(), QString("00:01"));
        QCOMPARE(first->time()->text(), QString("00:00"));

        first->Stop();  // stops nothing it did not start
        QVERIFY(audio::MusicPosition().has_value());
        frame_->documents()->subWindowList().first()->close();
        // Processes the deferred deletion so the closed window is gone before the windows are
        // counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(frame_->documents()->subWindowList().size(), 1);
        // Closing a window that is not playing leaves the music running.
        QVERIFY(audio::MusicPosition().has_value());
        second->Stop();
        QVERIFY(!audio::MusicPosition().has_value());
        QCOMPARE(second->time()->text(), QString("00:00"));
    }

    // "image speed : " below 1 ms shows no animation; a speed of 1 ms or more animates.
    void animationNeedsASpeedOfAtLeastOneMillisecond() {
        // Two images give the animation a frame to switch to.
        PictureSet two = OnePicture(16, 16, Qt::red);
        two.items.push_back(OnePicture(16, 16, Qt::blue).items.front());
        project_->package->SavePictures(two, "cursors\\cursor1\\sprite.dxg");
        auto* editor = OpenFromTree<CursorEditor>("Cursors", "cursor1");
        QVERIFY(editor);
        QCOMPARE(editor->findChild<QSpinBox*>("speed")->value(), 0);  // a new cursor
        editor->findChild<QCheckBox*>("animate")->setChecked(true);
        // With speed 0, checking "animate" starts nothing; the 60 ms wait confirms that the image
        // stays at 0.
        QTest::qWait(60);
        QVERIFY(!editor->animating());
        QCOMPARE(editor->shownImage(), 0);

        editor->findChild<QSpinBox*>("speed")->setValue(5);
        QVERIFY(editor->animating());
        // Waits up to one second for the second image to appear.
        QTRY_COMPARE_WITH_TIMEOUT(editor->shownImage(), 1, 1000);
        editor->findChild<QSpinBox*>("speed")->setValue(-3);
        QVERIFY(!editor->animating());
        const int shown = editor->shownImage();
        // After a negative speed stops the animation, the shown image no longer changes.
        QTest::qWait(60);
        QCOMPARE(editor->shownImage(), shown);
    }

    // Enter presses OK, Escape presses Cancel, in every document window with the two buttons.
    void enterPressesOkAndEscapeCancels() {
        // One row per kind of document window: the object name of its name field, the text to
        // type, and a getter that reads the stored name afresh.
        const struct {
            const char* field;  // the name's line edit
            const char* typed;
            std::function<std::string()> name;  // the item's stored name
        } windows[] = {
            {"name", "arrow", [&] { return project_->cursors[0].name; }},
            {"name", "tune", [&] { return project_->musics[0].name; }},
            {"name", "lamp", [&] { return project_->objects[0].name; }},
            {"roomname", "hall", [&] { return project_->rooms[0].name; }},
        };
        for (const auto& w : windows) {
            // Every window is tried with Escape, Return and keypad Enter in turn, each round
            // opening it again.
            for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
                // Read on each round because an earlier Return or Enter round has already renamed
                // the item.
                const std::string before = w.name();
                const auto nodes = frame_->tree()->findItems(ShownQ(before),
                                                             Qt::MatchExactly | Qt::MatchRecursive);
                // Exactly one node must carry the name, so the double-click opens the intended
                // item.
                QVERIFY2(nodes.size() == 1, before.c_str());
                Q_EMIT frame_->tree()->itemDoubleClicked(nodes.front(), 0);
                QCOMPARE(frame_->documents()->subWindowList().size(), 1);
                QWidget* window = frame_->documents()->subWindowList().first()->widget();
                auto* field = window->findChild<QLineEdit*>(w.field);
                QVERIFY2(field, w.field);
                // The low byte of the key code makes each round's text differ: Escape (0x01000000)
                // gives "arrow0", Return "arrow4", Enter "arrow5".
                const QString typed = QString(w.typed) + QString::number(int(key) & 0xff);
                field->setText(typed);
                // Keypad Enter is sent with KeypadModifier, the way it arrives from a keypad.
                QTest::keyClick(field, key,
                                key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
                // Flushes deferred deletes so a window closed by the key is gone before the list
                // is checked.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QVERIFY2(frame_->documents()->subWindowList().isEmpty(), w.field);
                // Escape must leave the stored name unchanged; Return and Enter must store the
                // typed text.
                QCOMPARE(ShownQ(w.name()), key == Qt::Key_Escape ? ShownQ(before) : typed);
            }
        }
    }
};

}  // namespace ondrel::editor

// QTEST_MAIN builds main, which creates the application and runs the slots. The moc include
// supplies the code for the Q_OBJECT class declared in this .cpp file.
QTEST_MAIN(ondrel::editor::CursorMusicTest)
#include "cursor_music_qtest.moc"
