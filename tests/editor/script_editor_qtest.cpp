/*
 * Drives the script editor dialog through the widgets a person would use, then checks what it
 * stored in the chest object's record and on the undo stack. Each test builds a fresh game in a
 * temporary folder with three placed objects, two waves for the chest, and a room named hall with
 * two paths. It wraps the game in a ProjectDocument and EditorDialogs and opens the editor with
 * Edit(slot). Edit only returns once the dialog closes, so every interaction is queued beforehand
 * with WhenShown. Nested WhenShown calls answer the pickers and the interval and key dialogs that
 * the editor opens in turn.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

#include "commands/project_document.h"
#include "commands/record_ref.h"
#include "dialogs/editor_dialogs.h"
#include "dialogs/room_point_view.h"
#include "fits_window.h"
#include "frame/tmainform.h"
#include "ondrel/vocabulary.h"
#include "picture_fixture.h"
#include "project/items.h"
#include "project/new_game.h"
#include "script/script_editor.h"
#include "script/script_icons.h"
#include "script/script_palette.h"
#include "when_shown.h"

namespace ondrel::editor {
namespace {

using testing::AnswerMessage;
using testing::FirstHiddenControl;
using testing::kNarrowestWindow;
using testing::OnePicture;
using testing::WhenShown;

// Clicks the first visible push button whose text matches exactly; a hidden button with the same
// text is never clicked. QFAIL returns only from this helper, so the calling test carries on after
// a missing button.
void Click(QWidget* dialog, const QString& text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == text && button->isVisible())
            return QTest::mouseClick(button, Qt::LeftButton);
    QFAIL(qPrintable("no button " + text));
}

// An event tool button, by its hint.
void AddEvent(ScriptEditor* editor, const QString& hint) {
    // Matches on the tool tip, the hint an event button shows, and clicks the first visible match.
    for (QToolButton* button : editor->findChildren<QToolButton*>())
        if (button->toolTip() == hint && button->isVisible())
            return QTest::mouseClick(button, Qt::LeftButton);
    QFAIL(qPrintable("no event button " + hint));
}

// "Add new action", then the palette button of the command.
void AddAction(ScriptEditor* editor, const char* command) {
    // Opens the palette first. The command buttons are then looked up by object name, which is the
    // command word.
    Click(editor, "Add new action");
    auto* button = editor->findChild<QToolButton*>(command);
    QVERIFY(button && button->isVisible());
    editor->findChild<QScrollArea*>("palette")->ensureWidgetVisible(button);  // scrolled to
    QTest::mouseClick(button, Qt::LeftButton);
}

// Texts of a named list widget, top row first, so that whole lists can be compared at once.
QStringList Lines(ScriptEditor* editor, const char* list) {
    QStringList lines;
    auto* widget = editor->findChild<QListWidget*>(list);
    for (int i = 0; i < widget->count(); ++i) lines << widget->item(i)->text();
    return lines;
}

template <class W>
W* ControlOf(ScriptEditor* editor, int page, int index) {
    return qobject_cast<W*>(editor->page(page)->Control(index));
}

// The editor's status label, where refusals such as a full list or an out-of-range interval are
// reported.
QString Status(ScriptEditor* editor) {
    return editor->findChild<QLabel*>("status")->text();
}

}  // namespace

class ScriptEditorTest : public QObject {
    Q_OBJECT

  private:
    // Folder of the test game; each init replaces it.
    std::unique_ptr<QTemporaryDir> temp_;
    std::unique_ptr<Project> game_;
    std::unique_ptr<ProjectDocument> document_;
    std::unique_ptr<QWidget> owner_;
    std::unique_ptr<EditorDialogs> dialogs_;
    // Parented to owner_, which deletes it in cleanup; it is never deleted directly.
    ScriptEditor* editor_ = nullptr;
    // Object slot of the chest, the object every test edits.
    int chest_ = -1;

    // Fills the first slot whose name is empty and returns its index. In a new game the calls in
    // init give chest 0, key 1 and coin 2.
    int Place(const char* name, const char* kind) {
        int slot = 0;
        while (!game_->objects[slot].name.empty()) ++slot;
        game_->objects.Edit(slot) = NewObjectRecord(name, kind, game_->prefs);
        return slot;
    }
    Project& game() { return *game_; }
    QUndoStack& stack() { return *document_->stack(); }

  private Q_SLOTS:
    void init() {
        temp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(temp_->isValid());
        game_ = std::make_unique<Project>(NewGame(temp_->filePath("game.adg").toStdString()));
        chest_ = Place("chest", "object");
        Place("key", "subject");
        Place("coin", "subject");
        game().package->SaveWaves({{{"creak", {1, 2, 3}}, {"open", {4}}}},
                                  "objects\\chest\\waves.dxw");
        troomrec hall;
        hall.name = "hall";
        hall.background = "bg.dxg";
        // Paths in slots 0 and 3 with horizontal lines at y 50 and y 150; a change-room page for
        // hall lists only these two.
        hall.paths[0] = {"path0", "<nochange>", 10, 50, 230, 50};
        hall.paths[3] = {"path3", "<left>", 10, 150, 230, 150};
        game().rooms.Edit(0) = hall;
        // A plain blue 240x160 background, so preview pixels can be told apart from drawn paths.
        game().package->SavePictures(OnePicture({240, 160}, Qt::blue), "rooms\\hall\\bg.dxg");
        // Order matters: the document wraps the game, the dialogs need the document, and the
        // editor needs both.
        document_ = std::make_unique<ProjectDocument>(game());
        owner_ = std::make_unique<QWidget>();
        dialogs_ = std::make_unique<EditorDialogs>(*document_, owner_.get());
        editor_ = new ScriptEditor(*document_, *dialogs_, owner_.get());
    }
    void cleanup() {
        // Teardown runs in reverse order. The dialogs go before their owner widget, whose deletion
        // also takes editor_, and the document goes before the game it refers to.
        dialogs_.reset();
        owner_.reset();
        document_.reset();
        game_.reset();
    }

    // The session of a person: an onclick that shows a two-line hint without waiting and plays
    // a sound, stored as the pages are left, then OK; undo and redo through the stack.
    void okWritesTheScriptAsOneStep() {
        // Encoded bytes of the record before editing, compared again after undo.
        const std::vector<uint8_t> before = StoredRecord(game(), ObjectRef(chest_));
        // Edit blocks until the dialog closes, so the whole session is queued here and runs when
        // the editor appears.
        WhenShown<ScriptEditor>([&](ScriptEditor* e) {
            QCOMPARE(e->windowTitle(), QString("Script editor"));
            QCOMPARE(e->findChild<QGroupBox*>("page")->title(), QString("      Empty"));
            AddEvent(e, "On click");
            AddAction(e, "showhint");
            QCOMPARE(e->findChild<QGroupBox*>("page")->title(), QString("      Show hint"));
            // Page 7 is the show-hint page: control 2 is its text and control 1 its wait box.
            auto* memo = ControlOf<QPlainTextEdit>(e, 7, 2);
            QTest::keyClicks(memo, "It is locked.");
            QTest::keyClick(memo, Qt::Key_Return);
            QTest::keyClicks(memo, "Find a key");
            QTest::keyClick(memo, Qt::Key_Return);  // a break after the last line is not stored
            auto* wait = ControlOf<QCheckBox>(e, 7, 1);
            QVERIFY(wait->isChecked());
            // The wait box starts checked; unchecking it is what later stores str2 as "false".
            wait->click();
            AddAction(e, "playsnd");
            auto* sound = ControlOf<QComboBox>(e, 6, 1);
            QCOMPARE(sound->count(), 3);  // "<none>", then the waves
            sound->setCurrentText("creak");
            Click(e, "OK");
        });
        // Edit returns the dialog's result, which is Accepted after OK.
        QCOMPARE(editor_->Edit(chest_), int(QDialog::Accepted));

        // Builds the expected record from a fresh one. The first event added goes into slot 9, and
        // the hint's two lines are joined with '#' in one text field.
        tobjrec expected = NewObjectRecord("chest", "object", game().prefs);
        teventrec& click = expected.events.Edit(9);
        click.event = "onclick";
        click.actions.Edit(0) = FindCommand("showhint")->defaults;
        click.actions.Edit(0).str2 = "false";
        click.actions.Edit(0).text = "It is locked.#Find a key";
        click.actions.Edit(1) = FindCommand("playsnd")->defaults;
        click.actions.Edit(1).str2 = "creak";
        // Comparing encoded bytes also catches any field changed beyond those set here.
        const std::vector<uint8_t> after = EncodeRecord(expected);
        QVERIFY(StoredRecord(game(), ObjectRef(chest_)) == after);
        // The whole session, with its two actions, is a single undo step named after the object.
        QCOMPARE(stack().count(), 1);
        QCOMPARE(stack().undoText(), QString("Script of chest"));
        stack().undo();
        QVERIFY(StoredRecord(game(), ObjectRef(chest_)) == before);
        stack().redo();
        QVERIFY(StoredRecord(game(), ObjectRef(chest_)) == after);

        // Reopened, the lists show the stored script.
        WhenShown<ScriptEditor>([&](ScriptEditor* e) {
            QCOMPARE(Lines(e, "events"), QStringList{"On click"});
            QCOMPARE(Lines(e, "actions"), (QStringList{"Show hint", "Play sound \"<self>\""}));
            // The stored "false" reads back as an unchecked wait box.
            QVERIFY(!ControlOf<QCheckBox>(e, 7, 1)->isChecked());
            Click(e, "Cancel");
        });
        editor_->Edit(chest_);
    }

    void cancelAndUntouchedPagesChangeNothing() {
        const std::vector<uint8_t> before = StoredRecord(game(), ObjectRef(chest_));
        WhenShown<ScriptEditor>([&](ScriptEditor* e) {
            AddEvent(e, "On room enter");
            AddAction(e, "sleep");
            // Page 15 is the sleep page, and its control 0 is the delay.
            ControlOf<QSpinBox>(e, 15, 0)->setValue(500);
            Click(e, "Cancel");
        });
        // Cancel discards the whole session: the record keeps its bytes and nothing is pushed on
        // the stack.
        QCOMPARE(editor_->Edit(chest_), int(QDialog::Rejected));
        QVERIFY(StoredRecord(game(), ObjectRef(chest_)) == before);
        QCOMPARE(stack().count(), 0);

        // Pages looked at but not changed keep the palette's defaults; Apply stores at once.
        WhenShown<ScriptEditor>([&](ScriptEditor* e) {
            AddEvent(e, "On click");
            AddAction(e, "showhint");
            AddAction(e, "sleep");
            // Visiting the show-hint page and leaving it untouched must not write that page's
            // control values over the palette defaults.
            e->findChild<QListWidget*>("actions")->setCurrentRow(0);
            e->findChild<QListWidget*>("actions")->setCurrentRow(1);
            // 40000 does not fit the signed 16-bit field.
            ControlOf<QSpinBox>(e, 15, 0)->setValue(40000);
            Click(e, "Apply");
            // Apply stores at once, and the list shows the wrapped value: 40000 - 65536 = -25536.
            QCOMPARE(Lines(e, "actions"), (QStringList{"Show hint", "Sleep for -25536 ms"}));
            Click(e, "OK");
        });
        editor_->Edit(chest_);
        const teventrec& click = game().objects[chest_].events[9];
        // The untouched show-hint action keeps the default empty str2, unlike the "false" written
        // when the wait box is clicked.
        QCOMPARE(click.actions[0].str2, std::string());
        QCOMPARE(click.actions[1].num1, int16_t(40000 - 65536));
    }

    void eventButtonsAskTheirPickersAndRespectTheSlots() {
        WhenShown<ScriptEditor>([&](ScriptEditor* e) {
            // A cancelled picker adds nothing; its caption is restored.
            WhenShown<ObjectPicker>([](ObjectPicker* p) {
                QCOMPARE(p->windowTitle(), QString("Choose subject"));
                Click(p, "Cancel");
            });
            AddEvent(e, "On use with");
            QCOMPARE(Lines(e, "events"), QStringList{});
            // The shared picker of EditorDialogs gets its own caption back after being borrowed.
            QCOMPARE(dialogs_->picker->windowTitle(), QString("Add object"));

            WhenShown<ObjectPicker>([](ObjectPicker* p) {
                p->findChild<QListWidget*>("objects")->setCurrentRow(1);  // chest, coin, key
                // Transmute asks twice, first for the subject and then for the destination, with
                // the same picker type.
                WhenShown<ObjectPicker>([](ObjectPicker* second) {
                    QCOMPARE(second->windowTitle(), QString("Choose destination subject"));
                    second->findChild<QListWidget*>("objects")->setCurrentRow(2);
                    Click(second, "Add");
                });
                Click(p, "Add");
            });
            AddEvent(e, "Transmute");
            // An interval past the 16-bit field is refused and the dialog stays open; one
            // closed past it adds nothing.
            WhenShown<IntervalDialog>([](IntervalDialog* d) {
                // A new interval starts at 1000.
                QCOMPARE(d->interval(), 1000);
                d->setInterval(40000);
                QString refusal;
                // Captures the text of the refusal box and answers it with OK.
                AnswerMessage(QMessageBox::Ok, &refusal);
                Click(d, "OK");
                QCOMPARE(refusal, QString("The interval must be from 1 to 32767 ms."));
                // The dialog is still open after the refusal, so reject is what closes it.
                QVERIFY(d->isVisible());
                d->reject();
            });
            AddEvent(e, "On timer");
            // Only the transmute event is listed, and the status names the upper bound.
            QCOMPARE(Lines(e, "events").size(), 1);
            QVERIFY(Status(e).contains("32767"));
            WhenShown<IntervalDialog>([](IntervalDialog* d) {
                d->setInterval(32767);
                Click(d, "OK");
            });
            AddEvent(e, "On timer");
            // The key dialog starts at button 0. Choosing 2 stores num1 as 2, and the row reads
            // "On key \"Escape\"".
            WhenShown<ButtonDialog>([](ButtonDialog* d) {
                QCOMPARE(d->button(), 0);
                d->setButton(2);
                d->accept();
            });
            AddEvent(e, "On key down");
            // Six more events bring the count to nine.
            for (const char* hint : {"On mouse enter", "On mouse leave", "Custom event 1",
                                     "Custom event 2", "Custom event 3", "On click"})
                AddEvent(e, hint);
            QCOMPARE(
                Lines(e, "events"),
                (QStringList{"Transform using \"coin\"", "On timer 0 (32767 ms)",
                             "On key \"Escape\"", "On mouse enter", "On mouse leave",
                             "Custom event 1", "Custom event 2", "Custom event 3", "On click"}));
            // The tenth event fills the last free slot.
            AddEvent(e, "On room enter");  // the tenth
            QString text;
            AnswerMessage(QMessageBox::Ok, &text);
            // An eleventh is refused with the captured message, and the list stays at ten rows.
            AddEvent(e, "On room enter");
            QCOMPARE(text, QString("You have propably used all 10 event slots.\n"
                                   "Place event into another object and call it using Call "
                                   "event action"));
            QCOMPARE(Lines(e, "events").size(), 10);

            // "Edit" on the timer event asks the interval again.
            e->findChild<QListWidget*>("events")->setCurrentRow(1);
            WhenShown<IntervalDialog>([](IntervalDialog* d) {
                QCOMPARE(d->interval(), 32767);
                d->setInterval(0);
                // Rejecting keeps 32767, even though 0 was typed.
                d->reject();
            });
            Click(e, "Edit");
            QCOMPARE(Lines(e, "events").at(1), QString("On timer 0 (32767 ms)"));
            WhenShown<IntervalDialog>([](IntervalDialog* d) {
                d->setInterval(250);
                Click(d, "OK");
            });
            Click(e, "Edit");
            QCOMPARE(Lines(e, "events").at(1), QString("On timer 0 (250 ms)"));

            // Deleting the first row selects the last.
            AnswerMessage(QMessageBox::Yes);
            e->findChild<QListWidget*>("events")->setCurrentRow(0);
            Click(e, "Delete event");
            QCOMPARE(Lines(e, "events").size(), 9);
            // After row 0 is deleted, the selection moves to the last of the nine remaining rows.
            QCOMPARE(e->findChild<QListWidget*>("events")->currentRow(), 8);
            Click(e, "OK");
        });
        editor_->Edit(chest_);
        // Events fill slots from 9 downward: transmute in 9, timer in 8, key in 7, and so on down
        // to room enter in 0. The deletion emptied slot 9 without moving the others.
        const auto& events = game().objects[chest_].events;
        QCOMPARE(events[9].event, std::string());  // the transmute, deleted
        QCOMPARE(events[8].event, std::string("ontimer"));
        // For the timer num2 holds the interval; for the key event num1 holds the button.
        QCOMPARE(events[8].num2, int16_t(250));
        QCOMPARE(events[7].num1, int16_t(2));
        QCOMPARE(events[0].event, std::string("onroomenter"));
    }

    void actionsAreRefusedPastTwentyOrWithoutAnEvent() {
        WhenShown<ScriptEditor>([&](ScriptEditor* e) {
            // Refused while no event exists; the status says why.
            AddAction(e, "fadein");
            QVERIFY(!Status(e).isEmpty());
            QCOMPARE(Lines(e, "actions"), QStringList{});
            AddEvent(e, "On click");
            // Even i add fadeout and odd i add fadein, so the twentieth action (i = 19) is fadein.
            for (int i = 0; i < 20; ++i) AddAction(e, i % 2 ? "fadein" : "fadeout");
            QVERIFY(Status(e).isEmpty());
            // The twenty-first is refused, and the status names the limit of 20.
            AddAction(e, "exitgame");
            QVERIFY(Status(e).contains("20"));
            QCOMPARE(Lines(e, "actions").size(), 20);
            QCOMPARE(Lines(e, "actions").last(), QString("Fade screen in"));

            // Move and delete through the buttons.
            auto* actions = e->findChild<QListWidget*>("actions");
            actions->setCurrentRow(0);
            // Moving the first row up leaves it at row 0.
            Click(e, "Move action up");
            QCOMPARE(actions->currentRow(), 0);
            // Moving down swaps rows 0 and 1, and the selection follows, giving in, out, out.
            Click(e, "Move action down");
            QCOMPARE(actions->currentRow(), 1);
            QCOMPARE(Lines(e, "actions").mid(0, 3),
                     (QStringList{"Fade screen in", "Fade screen out", "Fade screen out"}));
            // Deleting row 1 leaves 19 rows and, as with events, selects the last row.
            Click(e, "Delete action");
            QCOMPARE(Lines(e, "actions").size(), 19);
            QCOMPARE(actions->currentRow(), 18);
            Click(e, "OK");
        });
        editor_->Edit(chest_);
        // Stored actions stay packed from slot 0: after the deletion, slot 19 is empty.
        const teventrec& click = game().objects[chest_].events[9];
        QCOMPARE(click.actions[0].command, std::string("fadein"));
        QCOMPARE(click.actions[1].command, std::string("fadeout"));
        QCOMPARE(click.actions[18].command, std::string("fadein"));
        QCOMPARE(click.actions[19].command, std::string());
    }

    void previewsAndTheDestinationPoint() {
        WhenShown<ScriptEditor>([&](ScriptEditor* e) {
            AddEvent(e, "On click");
            // Page 8 is change room. Control 0 is the room and control 1 its path, which lists
            // hall's two paths once the room is chosen.
            AddAction(e, "changeroom");
            ControlOf<QComboBox>(e, 8, 0)->setCurrentText("hall");
            auto* paths = ControlOf<QComboBox>(e, 8, 1);
            QCOMPARE(paths->count(), 2);
            paths->setCurrentText("path3");
            // The preview is the background with paths drawn over it: the chosen path3 at y 150 in
            // red, path0 at y 50 in white, and the background blue between them.
            QImage shot = e->page(8)->findChild<QLabel*>("preview")->pixmap().toImage();
            QCOMPARE(shot.size(), QSize(240, 160));
            QCOMPARE(shot.pixelColor(150, 150), QColor(Qt::red));
            QCOMPARE(shot.pixelColor(150, 50), QColor(Qt::white));
            QCOMPARE(shot.pixelColor(150, 100), QColor(Qt::blue));

            // Page 10 is walk to. Control 1 is the room, and controls 4 and 5 are the x and y of
            // the destination.
            AddAction(e, "walkto");
            ControlOf<QComboBox>(e, 10, 1)->setCurrentText("hall");
            WhenShown<DestinationPicker>([](DestinationPicker* d) {
                // A click at 120,80 in the room view picks that point, and OK copies it into the
                // page's spinboxes.
                QTest::mouseClick(d->findChild<RoomPointView*>("room"), Qt::LeftButton, {},
                                  QPoint(120, 80));
                Click(d, "OK");
            });
            Click(e, "Select destination point");
            QCOMPARE(ControlOf<QSpinBox>(e, 10, 4)->value(), 120);
            QCOMPARE(ControlOf<QSpinBox>(e, 10, 5)->value(), 80);
            Click(e, "OK");
        });
        editor_->Edit(chest_);
        const teventrec& click = game().objects[chest_].events[9];
        // Change room keeps the room in str1 and the path in str2. Walk to keeps the room in str2
        // and the point in num1 and num2.
        QCOMPARE(click.actions[0].str1, std::string("hall"));
        QCOMPARE(click.actions[0].str2, std::string("path3"));
        QCOMPARE(click.actions[1].str2, std::string("hall"));
        QCOMPARE(click.actions[1].num1, int16_t(120));
        QCOMPARE(click.actions[1].num2, int16_t(80));
    }

    // A placed object whose resobject names another object shows that object's sprite.
    void destinationPickerDrawsFromTheResourceFolder() {
        // door gets slot 3, after chest, key and coin. Because its resobject names chest, its
        // sprite file is read from the chest's folder.
        int door = Place("door", "object");
        game().objects.Edit(door).resobject = "chest";
        game().objects.Edit(door).sprite = "red.dxg";
        game().package->SavePictures(OnePicture({20, 20}, Qt::red), "objects\\chest\\red.dxg");
        // Placed at 100,100, the 20x20 red sprite covers 100 to 119, so 110,110 is red and 130,110
        // is the blue background.
        game().rooms.Edit(0).objects[0] = {"door", 100, 100, 0, 100};
        dialogs_->destination->Prepare(0, QPoint(250, 180));
        QImage shot = dialogs_->destination->findChild<RoomPointView*>("room")->grab().toImage();
        QCOMPARE(shot.pixelColor(110, 110), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(130, 110), QColor(Qt::blue));
    }

    // The palette's "<none>" is a choice of the sound and sprite lists: touching another
    // control of the page keeps it.
    void touchedPagesKeepTheirNoneChoice() {
        WhenShown<ScriptEditor>([&](ScriptEditor* e) {
            AddEvent(e, "On click");
            AddAction(e, "playsnd");
            QCOMPARE(ControlOf<QComboBox>(e, 6, 1)->currentText(), QString("<none>"));
            ControlOf<QComboBox>(e, 6, 0)->setCurrentText("chest");
            AddAction(e, "changespr");
            // Page 3, change sprite, with its sprite list as control 3; page 17, start dialog,
            // follows below.
            QCOMPARE(ControlOf<QComboBox>(e, 3, 3)->currentText(), QString("<none>"));
            ControlOf<QComboBox>(e, 3, 2)->setCurrentText("hall");
            AddAction(e, "startdialog");
            QCOMPARE(ControlOf<QComboBox>(e, 17, 1)->currentText(), QString("<none>"));
            QTest::keyClicks(ControlOf<QLineEdit>(e, 17, 2), "Old man");
            Click(e, "OK");
        });
        editor_->Edit(chest_);
        const teventrec& click = game().objects[chest_].events[9];
        QCOMPARE(click.actions[0].str1, std::string("chest"));
        QCOMPARE(click.actions[0].str2, std::string("<none>"));
        QCOMPARE(click.actions[1].str3, std::string("hall"));
        QCOMPARE(click.actions[1].str4, std::string("<none>"));
        QCOMPARE(click.actions[2].str3, std::string("Old man"));
        QCOMPARE(click.actions[2].str2, std::string("<none>"));
    }

    // Enter in a field of "Walk to" applies the page; it does not open the point picker.
    void enterAppliesThePage() {
        // Set by the point picker's handler; it must stay false.
        bool picked = false;
        WhenShown<ScriptEditor>([&](ScriptEditor* e) {
            AddEvent(e, "On click");
            AddAction(e, "walkto");
            ControlOf<QComboBox>(e, 10, 1)->setCurrentText("hall");
            // Registered only to catch a picker opened by Return; it cancels if it is ever shown.
            WhenShown<DestinationPicker>([&](DestinationPicker* d) {
                picked = true;
                Click(d, "Cancel");
            });
            auto* x = ControlOf<QSpinBox>(e, 10, 4);
            x->setValue(77);
            // Return in the x field applies the page: workEvents already holds num1 and the room
            // in slot 9's first action.
            QTest::keyClick(x, Qt::Key_Return);
            QCOMPARE(e->workEvents()[9].actions[0].num1, int16_t(77));
            QCOMPARE(e->workEvents()[9].actions[0].str2, std::string("hall"));
            ControlOf<QSpinBox>(e, 10, 5)->setValue(66);
            // Return in the line edit of an editable combo applies the page as well.
            QTest::keyClick(ControlOf<QComboBox>(e, 10, 3)->lineEdit(), Qt::Key_Return);
            QCOMPARE(e->workEvents()[9].actions[0].num2, int16_t(66));
            // Gives any queued picker time to show before the check.
            QTest::qWait(100);
            QVERIFY(!picked);
            Click(e, "Cancel");
        });
        editor_->Edit(chest_);
        QVERIFY(!picked);
    }

    // Every palette button shows its command's name beside its picture and keeps its hint;
    // no two pictures look the same at the size of a list row.
    void paletteButtonsShowNamedDistinctPictures() {
        WhenShown<ScriptEditor>([&](ScriptEditor* e) {
            Click(e, "Add new action");
            QStringList names;
            // Each command in the catalogue must have a button named after its command word.
            for (const CommandInfo& info : CommandCatalogue()) {
                auto* button =
                    e->findChild<QToolButton*>(QString::fromStdString(std::string(info.command)));
                QVERIFY2(button, std::string(info.command).c_str());
                QVERIFY(!button->toolTip().isEmpty());
                QCOMPARE(button->text(), button->toolTip());
                QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
                QVERIFY(button->isVisible());
                names << button->text();
            }
            // A set as large as the list means no two buttons share a name.
            QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
            Click(e, "Cancel");
        });
        editor_->Edit(chest_);

        // Renders each icon at 16x16, the size of a list row, and compares every pair; a null icon
        // fails first.
        auto distinct = [](const std::vector<QIcon>& icons, const char* what) {
            std::vector<QImage> shown;
            for (const QIcon& icon : icons) {
                QVERIFY2(!icon.isNull(), what);
                shown.push_back(icon.pixmap(16, 16).toImage());
            }
            for (std::size_t i = 0; i < shown.size(); ++i)
                for (std::size_t j = i + 1; j < shown.size(); ++j)
                    QVERIFY2(
                        shown[i] != shown[j],
                        qPrintable(QString("%1 %2 and %3 look alike").arg(what).arg(i).arg(j)));
        };
        std::vector<QIcon> actions;
        for (const CommandInfo& info : CommandCatalogue()) actions.push_back(ActionIcon(info.icon));
        distinct(actions, "action pictures");
        std::vector<QIcon> events;
        // Event words with a negative icon have no picture and are skipped.
        for (const EventWord& word : EventWords())
            if (word.icon >= 0) events.push_back(EventIcon(word.icon));
        distinct(events, "event pictures");
    }

    // At the window's narrowest the palette still shows every command's name whole.
    void paletteNamesShowWholeInANarrowWindow() {
        WhenShown<ScriptEditor>([&](ScriptEditor* e) {
            Click(e, "Add new action");
            // Shrinks the window to the smallest size its layout allows; QTRY_COMPARE waits until
            // the resize has taken effect.
            e->resize(e->minimumSizeHint());
            QTRY_COMPARE(e->width(), e->minimumSizeHint().width());
            auto* palette = e->findChild<ScriptPalette*>();
            // A button narrower than its size hint would cut off its name.
            for (QToolButton* button : palette->findChildren<QToolButton*>())
                QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
            Click(e, "Cancel");
        });
        editor_->Edit(chest_);
    }

    // At the narrowest window the three columns show every page whole; only the palette scrolls.
    void everyPageFitsTheNarrowestWindow() {
        WhenShown<ScriptEditor>([&](ScriptEditor* e) {
            AddEvent(e, "On click");
            auto* pages = e->findChild<QStackedWidget*>("pages");
            auto* palette = e->findChild<QScrollArea*>("palette");
            for (int page = 0; page < pages->count(); ++page) {
                pages->setCurrentIndex(page);
                // Resizes after each page switch, then processEvents lets the layout settle before
                // anything is measured.
                e->resize(kNarrowestWindow);
                QApplication::processEvents();
                // The window must accept exactly the narrowest size.
                QCOMPARE(e->size(), kNarrowestWindow);
                // The palette is excluded because it scrolls. Any other control that is cut off is
                // named in the failure.
                const QString hidden = FirstHiddenControl(e, {palette});
                QVERIFY2(hidden.isEmpty(),
                         qPrintable(QString("page %1: %2").arg(page).arg(hidden)));
            }
            Click(e, "Cancel");
        });
        editor_->Edit(chest_);
    }

    void theFrameOpensTheScriptEditorThroughItsDialogs() {
        // The main frame builds its own dialogs for the same game; its editscript entry opens the
        // script editor for a slot.
        Tmainform frame(game(), temp_->path().toStdString());
        QVERIFY(frame.dialogs().editscript);
        bool shown = false;
        WhenShown<ScriptEditor>([&](ScriptEditor* e) {
            shown = true;
            Click(e, "Cancel");
        });
        frame.dialogs().editscript(chest_);
        QVERIFY(shown);

        // A slot without an object opens nothing.
        QCOMPARE(editor_->Edit(-1), int(QDialog::Rejected));
        QCOMPARE(editor_->Edit(999), int(QDialog::Rejected));
    }
};

}  // namespace ondrel::editor

QTEST_MAIN(ondrel::editor::ScriptEditorTest)
#include "script_editor_qtest.moc"
