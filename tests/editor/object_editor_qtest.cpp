/*
 * Tests the object editor window opened from the main form's tree. init builds a game on disk with
 * five objects, two cursors, the chest's sprites and sound and the marker pictures, then opens it
 * in a fresh, shown Tmainform. The helpers drive widgets as an author would: clicking on a check
 * mark, raising activated, typing with keys. Records are compared as whole encoded bytes, so any
 * stray field change shows. The tests cover visibility per kind, one undoable step per OK that
 * carries only changed fields, two windows on one object, renames, and the resource list with
 * sounds held until OK. They also cover the preview's pixels and counter.
 */
#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTest>
#include <fstream>
#include <functional>

#include "child_controls.h"
#include "frame/tmainform.h"
#include "object/object_editor.h"
#include "object/object_preview.h"
#include "ondrel/record_codec.h"
#include "project/click_wave.h"
#include "project/items.h"
#include "project/new_game.h"
#include "project/save_game.h"
#include "script/script_editor.h"
#include "when_shown.h"

namespace ondrel::editor {
namespace {

using testing::AnswerMessage;
using testing::Child;
using testing::TypeFileName;
using testing::WhenShown;

// A set of one picture per colour, each `size` big.
PictureSet Pictures(QSize size, std::initializer_list<QColor> colors) {
    // Each colour becomes one PNG item named by QColor::name(), in list order, so the first colour
    // is picture 1 of the set.
    PictureSet set;
    for (QColor color : colors) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        PictureItem item;
        item.name = color.name().toStdString();
        item.transparent = false;
        item.png.assign(bytes.begin(), bytes.end());
        set.items.push_back(std::move(item));
    }
    return set;
}

// Brings the page that holds `widget` to the front, as the author does before using it.
void ShowPageOf(QWidget* window, QWidget* widget) {
    // Every tab widget in the window is checked, and the page that contains `widget` is made
    // current; a widget on no tab page changes nothing.
    for (QTabWidget* pages : window->findChildren<QTabWidget*>())
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(widget)) pages->setCurrentIndex(i);
}

// Clicks a button; a check box or radio button on its mark, which lies at its left.
void Press(QWidget* window, const char* name) {
    // The page is shown first so the click lands on a visible button.
    auto* button = Child<QAbstractButton>(window, name);
    ShowPageOf(window, button);
    QPoint at = button->rect().center();
    // For a check box or radio button the click moves to x = 8 at mid-height, which falls on the
    // mark; other buttons are clicked at their centre.
    if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) at.setX(8);
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

// Chooses `text` in a chooser as the author does, raising its activated signal.
void Pick(QWidget* window, const char* name, const QString& text) {
    auto* box = Child<QComboBox>(window, name);
    // setCurrentIndex alone raises only currentIndexChanged, so activated is emitted by hand as a
    // user choice would raise it. If `text` is absent, findText gives -1, which clears the box and
    // emits activated(-1).
    box->setCurrentIndex(box->findText(text));
    Q_EMIT box->activated(box->currentIndex());
}

void Type(QWidget* window, const char* name, const QString& text) {
    auto* edit = Child<QLineEdit>(window, name);
    // Select-all then Delete clears the old text through key events, so the edit reacts as it
    // would to typing; an empty `text` leaves the field empty.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

QStringList Lines(QWidget* window) {
    // Reads the "resources" list in display order: sprites first, then sounds, as the tests show.
    auto* list = Child<QListWidget>(window, "resources");
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
}

void SelectLines(QWidget* window, const QStringList& lines) {
    auto* list = Child<QListWidget>(window, "resources");
    // Rows are added to the selection with Select, so earlier matches stay selected; the last
    // matching row becomes current, and names not in the list are ignored.
    list->clearSelection();
    for (int i = 0; i < list->count(); ++i) {
        if (!lines.contains(list->item(i)->text())) continue;
        list->setCurrentRow(i, QItemSelectionModel::Select);
    }
}

// Binary mode keeps the wave bytes unchanged.
void WriteBytes(const QString& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A marker picture of one colour on a magenta background (its bottom-left pixel).
void WriteMarker(const QString& path, QSize size, QColor color) {
    // The magenta bottom-left pixel is the key colour, so the preview draws that corner
    // transparent; the test sees the picture through it at (40, 81).
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    image.setPixelColor(0, size.height() - 1, Qt::magenta);
    image.save(path, "BMP");
}

}  // namespace

class ObjectEditorTest : public QObject {
    Q_OBJECT

  private:
    // Destroyed after the frame and project in cleanup; init remakes all three for each test
    // function.
    std::unique_ptr<QTemporaryDir> temp_;
    std::unique_ptr<Project> project_;
    std::unique_ptr<Tmainform> frame_;
    QString PathOf(const QString& file) const { return temp_->filePath(file); }
    Project& game() { return *project_; }
    // FindSlot gives -1 for a name no object has, which the rename tests rely on.
    int Slot(const std::string& name) { return FindSlot(game().objects, name); }
    // The whole record encoded, so two states compare byte for byte.
    std::vector<uint8_t> Stored(const std::string& name) {
        return EncodeRecord(game().objects[Slot(name)]);
    }
    // Empty when the package has no entry of that name, which the tests use to see entries move or
    // go.
    std::optional<std::vector<uint8_t>> Entry(const std::string& name) {
        return game().package->OpenEntry(name);
    }
    QUndoStack* Stack() { return frame_->document().stack(); }

    // Double-clicks the item in the tree and returns the window it opened.
    ObjectEditor* Open(const QString& path) {
        // Same path walk as in the tree tests, but a missing node aborts the run with qFatal
        // rather than returning null.
        QStringList parts = path.split('/');
        QTreeWidgetItem* node = nullptr;
        for (const QString& part : parts) {
            QTreeWidgetItem* next = nullptr;
            int count = node ? node->childCount() : frame_->tree()->topLevelItemCount();
            for (int i = 0; i < count && !next; ++i) {
                QTreeWidgetItem* child = node ? node->child(i) : frame_->tree()->topLevelItem(i);
                if (child->text(0) == part) next = child;
            }
            if (!next) qFatal("no node %s", qPrintable(path));
            node = next;
        }
        // The window count is taken before and after the double-click. Anything but exactly one
        // new sub-window gives null, and otherwise the last sub-window's widget is taken as the
        // new editor.
        const auto before = frame_->documents()->subWindowList().size();
        Q_EMIT frame_->tree()->itemDoubleClicked(node, 0);
        const auto windows = frame_->documents()->subWindowList();
        if (windows.size() != before + 1) return nullptr;
        return qobject_cast<ObjectEditor*>(windows.last()->widget());
    }

    int OpenWindows() {
        // Closed windows are deleted later, so deferred deletes are flushed first; of those left,
        // only the ones not hidden count as open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int open = 0;
        for (QMdiSubWindow* window : frame_->documents()->subWindowList())
            if (!window->isHidden()) ++open;
        return open;
    }

  private Q_SLOTS:
    // A game with an object of every kind, two cursors and the chest's sprites and sound; the
    // temporary folder is the program folder with the two marker pictures.
    void init() {
        temp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(temp_->isValid());
        // hotspot.bmp is 21 x 21 blue and depthborder.bmp is 20 x 21 yellow. The preview draws
        // them from this program folder.
        WriteMarker(PathOf("hotspot.bmp"), {21, 21}, Qt::blue);
        WriteMarker(PathOf("depthborder.bmp"), {20, 21}, Qt::yellow);
        WriteBytes(PathOf("click.wav"), ClickWave());
        {
            // The game is built and saved in its own scope, and the frame then opens it from disk,
            // so every test starts from the saved file.
            Project made = NewGame(PathOf("game.adg").toStdString());
            made.cursors.Edit(0) = NewCursorRecord("arrow");
            made.cursors.Edit(1) = NewCursorRecord("hand");
            made.prefs.defcursor = "arrow";
            made.prefs.handcursor = "hand";
            // Slots 0 to 4 hold chest, key, hero, sword and door in this order; each gets an empty
            // wave set under its own folder.
            const std::pair<const char*, const char*> objects[] = {{"chest", "object"},
                                                                   {"key", "subject"},
                                                                   {"hero", "character"},
                                                                   {"sword", "weapon"},
                                                                   {"door", "object"}};
            int slot = 0;
            for (auto [name, kind] : objects) {
                made.objects.Edit(slot++) = NewObjectRecord(name, kind, made.prefs);
                made.package->SaveWaves({}, std::string("objects\\") + name + "\\waves.dxw");
            }
            // The chest shows sprite0.dxg, two 322 x 100 pictures (red, then green); sprite2.dxg
            // is one cyan 10 x 10 picture, and its waves hold "creak.wav".
            made.objects.Edit(0).sprite = "sprite0.dxg";
            made.package->SavePictures(Pictures({322, 100}, {Qt::red, Qt::green}),
                                       "objects\\chest\\sprite0.dxg");
            made.package->SavePictures(Pictures({10, 10}, {Qt::cyan}),
                                       "objects\\chest\\sprite2.dxg");
            made.package->SaveWaves(WaveSet{{{"creak.wav", ClickWave()}}},
                                    "objects\\chest\\waves.dxw");
            // The hero's walk-left and sprite fields both name left.dxg; walkdown and the other
            // walk and stand fields stay empty.
            made.objects.Edit(2).walkleft = made.objects.Edit(2).sprite = "left.dxg";
            made.objects.Edit(2).walkright = "right.dxg";
            for (const char* file : {"left.dxg", "right.dxg"})
                made.package->SavePictures(Pictures({8, 8}, {Qt::darkGreen}),
                                           std::string("objects\\hero\\") + file);
            SaveGame(made);
        }
        project_ = std::make_unique<Project>();
        frame_ = std::make_unique<Tmainform>(*project_, temp_->path().toStdString());
        QVERIFY(frame_->OpenGameFile(PathOf("game.adg")));
        // Shown so the preview can be grabbed and the mouse clicks reach visible widgets.
        frame_->show();
    }

    void cleanup() {
        // The frame goes first because it was built on a reference to *project_.
        frame_.reset();
        project_.reset();
    }

    void opensEveryKindFromTheTree() {
        // Per kind: whether the inventory hotspot group, walk speed, sprite, drop sprite and
        // walking choosers show, plus the preview chooser's items and whether it shows.
        struct Case {
            QString node;
            bool invhotspot, walkspeed, sprite, invsprite, walking;
            QStringList previews;
            bool previewshown;
        };
        const Case cases[] = {
            {"Objects/Objects/chest", false, false, true, false, false, {}, false},
            {"Objects/Subjects/key",
             true,
             false,
             true,
             true,
             false,
             {"Room", "Inventory", "Drop"},
             true},
            {"Objects/Characters/hero",
             false,
             true,
             false,
             false,
             true,
             {"Walk left", "Walk right", "Walk up", "Walk down"},
             true},
            {"Objects/Weapons/sword", false, false, true, true, true, {}, true},
        };
        for (const Case& c : cases) {
            ObjectEditor* editor = Open(c.node);
            QVERIFY2(editor, qPrintable(c.node));
            // section('/', -1) keeps the last part of the path, the object's name.
            const QString name = c.node.section('/', -1);
            QCOMPARE(editor->windowTitle(), name + " - Object editor");
            QCOMPARE(!Child<QGroupBox>(editor, "inventoryhotspot")->isHidden(), c.invhotspot);
            QCOMPARE(!Child<QSpinBox>(editor, "walkspeed")->isHidden(), c.walkspeed);
            QCOMPARE(!Child<QComboBox>(editor, "sprite")->isHidden(), c.sprite);
            QCOMPARE(!Child<QComboBox>(editor, "dropsprite")->isHidden(), c.invsprite);
            QCOMPARE(!Child<QComboBox>(editor, "standdown")->isHidden(), c.walking);
            auto* previews = Child<QComboBox>(editor, "previewchooser");
            QStringList items;
            for (int i = 0; i < previews->count(); ++i) items << previews->itemText(i);
            QCOMPARE(items, c.previews);
            QCOMPARE(!previews->isHidden(), c.previewshown);
            // What a new item starts with.
            QCOMPARE(Child<QLineEdit>(editor, "resobject")->text(), QString("<self>"));
            QCOMPARE(Child<QSpinBox>(editor, "alpha")->value(), 255);
            QCOMPARE(Child<QSpinBox>(editor, "depth")->value(), 1);
            QVERIFY(Child<QRadioButton>(editor, "constant")->isChecked());
            QVERIFY(Child<QRadioButton>(editor, "transparentcolor")->isChecked());
            // Only a new character starts "Animated" (so "Interval : " is enabled) and scaled.
            const bool character = name == "hero";
            QCOMPARE(Child<QCheckBox>(editor, "animated")->isChecked(), character);
            QCOMPARE(Child<QSpinBox>(editor, "interval")->isEnabled(), character);
            QCOMPARE(Child<QCheckBox>(editor, "perspective")->isChecked(), character);
            // The subject "key" starts with the "hand" cursor, and the other kinds with "arrow".
            QCOMPARE(Child<QComboBox>(editor, "cursor")->currentText(),
                     QString(name == "key" ? "hand" : "arrow"));
        }
        // The character's walking choosers: its sprites, and none for an empty field.
        ObjectEditor* hero = Open("Objects/Characters/hero");
        QCOMPARE(Child<QComboBox>(hero, "walkleft")->currentText(), QString("left.dxg"));
        // An empty field selects nothing: index -1 and empty text.
        QCOMPARE(Child<QComboBox>(hero, "walkdown")->currentIndex(), -1);
        QCOMPARE(Child<QComboBox>(hero, "walkdown")->currentText(), QString());
    }

    // Every kind of control, each stored by OK as one step that undo and redo take back and
    // forth, record bytes compared whole.
    void everyKindOfFieldReachesTheRecord() {
        // Each case edits a freshly opened chest window, then sets the same change on a decoded
        // copy of the original record.
        struct Case {
            const char* what;
            std::function<void(ObjectEditor*)> edit;
            std::function<void(tobjrec&)> expect;
        };
        const Case cases[] = {
            {"hint", [](ObjectEditor* e) { Type(e, "hint", "An old chest"); },
             [](tobjrec& r) { r.hint = "An old chest"; }},
            {"hotspot",
             [](ObjectEditor* e) {
                 Child<QSpinBox>(e, "hotspotx")->setValue(100);
                 Child<QSpinBox>(e, "hotspoty")->setValue(-40);
             },
             [](tobjrec& r) {
                 r.hotspotx = 100;
                 r.hotspoty = -40;
             }},
            {"perspective",
             [](ObjectEditor* e) {
                 Press(e, "perspective");
                 Child<QSpinBox>(e, "minsize")->setValue(20);
                 Child<QSpinBox>(e, "maxsize")->setValue(120);
             },
             [](tobjrec& r) {
                 r.perspective = true;
                 r.minsize = 20;
                 r.maxsize = 120;
             }},
            {"hint position from the hotspot",
             [](ObjectEditor* e) {
                 Child<QSpinBox>(e, "hotspotx")->setValue(7);
                 Child<QSpinBox>(e, "hotspoty")->setValue(9);
                 Press(e, "hinthotspot");
             },
             [](tobjrec& r) {
                 r.hotspotx = r.hintx = 7;
                 r.hotspoty = r.hinty = 9;
             }},
            {"hint position by Center", [](ObjectEditor* e) { Press(e, "center"); },
             [](tobjrec& r) {
                 // "Center" halves sprite0's 322 x 100 picture: 322 / 2 = 161 and 100 / 2 = 50.
                 r.hintx = 161;
                 r.hinty = 50;
             }},
            {"cursor", [](ObjectEditor* e) { Pick(e, "cursor", "hand"); },
             [](tobjrec& r) { r.cursor = "hand"; }},
            {"inventory hotspot and walk speed",
             [](ObjectEditor* e) {
                 Child<QSpinBox>(e, "invhotspotx")->setValue(3);
                 Child<QSpinBox>(e, "invhotspoty")->setValue(4);
                 Child<QSpinBox>(e, "walkspeed")->setValue(6);
             },
             [](tobjrec& r) {
                 r.invhotspotx = 3;
                 r.invhotspoty = 4;
                 r.walkspeed = 6;
             }},
            {"inactive", [](ObjectEditor* e) { Press(e, "inactive"); },
             [](tobjrec& r) { r.active = false; }},
            {"mask only", [](ObjectEditor* e) { Press(e, "maskonly"); },
             [](tobjrec& r) { r.maskonly = true; }},
            {"external mask",
             [](ObjectEditor* e) {
                 Press(e, "externalmask");
                 Pick(e, "extmask", "sprite2.dxg");
             },
             [](tobjrec& r) { r.extmask = "sprite2.dxg"; }},
            {"depth by border",
             [](ObjectEditor* e) {
                 Press(e, "byborder");
                 Child<QSpinBox>(e, "border")->setValue(60);
                 Child<QSpinBox>(e, "behinddepth")->setValue(2);
                 Child<QSpinBox>(e, "frontdepth")->setValue(8);
                 Child<QSpinBox>(e, "depth")->setValue(5);
             },
             [](tobjrec& r) {
                 r.constdepth = false;
                 r.border = 60;
                 r.behinddepth = 2;
                 r.frontdepth = 8;
                 r.depth = 5;
             }},
            {"resource object from the picker",
             [](ObjectEditor* e) {
                 // Armed before "browse" opens the picker; it selects "door" and clicks the button
                 // whose text is "Add".
                 WhenShown<ObjectPicker>([](ObjectPicker* p) {
                     auto* list = p->findChild<QListWidget*>("objects");
                     list->setCurrentItem(list->findItems("door", Qt::MatchExactly).first());
                     for (QPushButton* b : p->findChildren<QPushButton*>())
                         if (b->text() == "Add") b->click();
                 });
                 Press(e, "browse");
             },
             [](tobjrec& r) { r.resobject = "door"; }},
            {"animation",
             [](ObjectEditor* e) {
                 Press(e, "animated");
                 Child<QSpinBox>(e, "interval")->setValue(500);
                 Child<QSpinBox>(e, "imagespeed")->setValue(120);
                 Child<QSpinBox>(e, "alpha")->setValue(128);
             },
             [](tobjrec& r) {
                 r.animated = true;
                 r.interval = 500;
                 r.imagespeed = 120;
                 r.alpha = 128;
             }},
            {"sprites",
             [](ObjectEditor* e) {
                 Pick(e, "sprite", "sprite2.dxg");
                 Pick(e, "invsprite", "sprite0.dxg");
                 Pick(e, "standup", "sprite2.dxg");
             },
             [](tobjrec& r) {
                 r.sprite = "sprite2.dxg";
                 r.invsprite = "sprite0.dxg";
                 r.standup = "sprite2.dxg";
             }},
        };
        // The loop checks that nothing is stored before OK and that OK closes the window. The
        // stored bytes must equal the expected record, as one step named after the object. Undo
        // must give the original bytes back and redo the wanted ones. The final undo returns the
        // chest to the original for the next case.
        const std::vector<uint8_t> original = Stored("chest");
        for (const Case& c : cases) {
            ObjectEditor* editor = Open("Objects/Objects/chest");
            QVERIFY(editor);
            c.edit(editor);
            QCOMPARE(Stored("chest"), original);  // nothing before OK
            Press(editor, "ok");
            QCOMPARE(OpenWindows(), 0);
            tobjrec expected = game().objects[Slot("chest")];
            QVERIFY2(EncodeRecord(expected) != original, c.what);
            tobjrec wanted = DecodeRecord<tobjrec>(original);
            c.expect(wanted);
            QVERIFY2(EncodeRecord(wanted) == Stored("chest"), c.what);
            QCOMPARE(Stack()->undoText(), QString("Object editor of chest"));
            Stack()->undo();
            QVERIFY2(Stored("chest") == original, c.what);
            Stack()->redo();
            QVERIFY2(Stored("chest") == EncodeRecord(wanted), c.what);
            Stack()->undo();
        }
    }

    // OK stores only the fields the author changed, over the record as it is then; a field
    // changed meanwhile shows in the window unless the author has changed that control.
    void okKeepsWhatOthersWroteMeanwhile() {
        // Between typing and OK, another change reaches the record through the document.
        ObjectEditor* editor = Open("Objects/Objects/chest");
        Type(editor, "hint", "mine");
        tobjrec other = game().objects[Slot("chest")];
        other.events.Edit(0).event = "onclick";
        other.hint = "theirs";
        other.hotspotx = 33;
        other.alpha = 7;
        frame_->document().SetRecord(ObjectRef(Slot("chest")), other, "Script of chest");
        // The untouched hotspot control follows the change (33), but the typed hint keeps "mine".
        QCOMPARE(Child<QSpinBox>(editor, "hotspotx")->value(), 33);
        QCOMPARE(Child<QLineEdit>(editor, "hint")->text(), QString("mine"));
        Child<QSpinBox>(editor, "depth")->setValue(4);
        Press(editor, "ok");
        // The other change's event, alpha and hotspot survive; only the hint and depth from the
        // window are laid over them.
        tobjrec wanted = other;
        wanted.hint = "mine";
        wanted.depth = 4;
        QVERIFY(Stored("chest") == EncodeRecord(wanted));
    }

    // Two windows on one object: each keeps what was typed in it, follows the other's OK in the
    // fields it has not touched, and its own OK carries only its own changes.
    void twoWindowsOnOneObject() {
        // Both windows are on the chest. B types first and A is confirmed first, to see that
        // neither pushes fields it did not touch.
        ObjectEditor* a = Open("Objects/Objects/chest");
        ObjectEditor* b = Open("Objects/Objects/chest");
        Type(b, "hint", "typed in B");
        Child<QSpinBox>(b, "hintx")->setValue(12);
        Type(a, "hint", "typed in A");
        Child<QSpinBox>(a, "hotspotx")->setValue(33);
        Press(a, "ok");
        QCOMPARE(QString::fromStdString(game().objects[Slot("chest")].hint), QString("typed in A"));
        // A never touched hintx, so B's unconfirmed 12 is not stored.
        QCOMPARE(game().objects[Slot("chest")].hintx, 0);
        QCOMPARE(Child<QLineEdit>(b, "hint")->text(), QString("typed in B"));
        // B follows A's hotspot 33 but keeps its own typed hint and hintx.
        QCOMPARE(Child<QSpinBox>(b, "hotspotx")->value(), 33);
        QCOMPARE(Child<QSpinBox>(b, "hintx")->value(), 12);
        Press(b, "ok");
        const tobjrec& stored = game().objects[Slot("chest")];
        QCOMPARE(QString::fromStdString(stored.hint), QString("typed in B"));
        QCOMPARE(stored.hotspotx, 33);
        QCOMPARE(stored.hintx, 12);
        QCOMPARE(OpenWindows(), 0);
    }

    // A rename in one window retitles the other, which keeps what was typed in it.
    void renameElsewhereRetitlesTheOtherWindow() {
        // Renaming in A while B is open: B must survive A's OK, with its title and name field
        // changed and its typed hint kept.
        ObjectEditor* a = Open("Objects/Objects/chest");
        ObjectEditor* b = Open("Objects/Objects/chest");
        Type(b, "hint", "typed in B");
        Type(a, "name", "box");
        Press(a, "ok");
        QCOMPARE(OpenWindows(), 1);
        QCOMPARE(b->windowTitle(), QString("box - Object editor"));
        QCOMPARE(frame_->documents()->subWindowList().first()->windowTitle(),
                 QString("box - Object editor"));
        QCOMPARE(Child<QLineEdit>(b, "name")->text(), QString("box"));
        QCOMPARE(Child<QLineEdit>(b, "hint")->text(), QString("typed in B"));
        // B's resource list still shows the files, now under the renamed object.
        QCOMPARE(Lines(b), (QStringList{"sprite0.dxg", "sprite2.dxg", "creak.wav"}));
        Stack()->undo();  // the rename undone is a rename too
        QCOMPARE(OpenWindows(), 1);
        QCOMPARE(b->windowTitle(), QString("chest - Object editor"));
        Stack()->redo();
        // B's OK stores its hint on "box", and no object is left named "chest".
        Press(b, "ok");
        QCOMPARE(Slot("chest"), -1);
        QCOMPARE(QString::fromStdString(game().objects[Slot("box")].hint), QString("typed in B"));
    }

    void renamingTheObject() {
        const std::vector<uint8_t> original = Stored("chest");
        // Each refused name must show its reason and leave the window open and the record
        // unchanged; 31 characters is one over the 30 limit.
        const std::pair<QString, QString> refused[] = {
            {"", "The name is empty"},
            {QString(31, 'x'), "The name is longer than 30 characters"},
            {"door", "Another object is already named door"},
        };
        ObjectEditor* editor = Open("Objects/Objects/chest");
        for (const auto& [name, reason] : refused) {
            Type(editor, "name", name);
            QString text;
            // The answer is armed before Press, because OK raises the message box.
            AnswerMessage(QMessageBox::Ok, &text);
            Press(editor, "ok");
            QCOMPARE(text, reason);
            QCOMPARE(OpenWindows(), 1);
            QCOMPARE(Stored("chest"), original);
        }
        const auto entries = game().package->EntryNames();
        Type(editor, "name", "box");
        Press(editor, "ok");
        QCOMPARE(OpenWindows(), 0);
        QCOMPARE(Slot("chest"), -1);
        QVERIFY(Slot("box") >= 0);
        // The rename moves the object's package entries to the new folder.
        QVERIFY(Entry("objects\\box\\sprite0.dxg"));
        QVERIFY(!Entry("objects\\chest\\sprite0.dxg"));
        QVERIFY(Open("Objects/Objects/box"));
        // Undo names the object "chest" again, and the window opened on "box" must retitle with
        // it; the entry names are then as before the rename.
        Stack()->undo();  // the window on "box" follows its object back
        QCOMPARE(OpenWindows(), 1);
        QCOMPARE(frame_->documents()->subWindowList().first()->windowTitle(),
                 QString("chest - Object editor"));
        QCOMPARE(Stored("chest"), original);
        QCOMPARE(game().package->EntryNames(), entries);
    }

    void resourcesAddRenameDelete() {
        ObjectEditor* editor = Open("Objects/Objects/chest");
        QCOMPARE(Lines(editor), (QStringList{"sprite0.dxg", "sprite2.dxg", "creak.wav"}));

        // Add sprite: the first free number, an empty set, and the sprite editor on it.
        QString edited;
        WhenShown<SpriteEditor>([&](SpriteEditor* e) {
            edited = e->windowTitle();
            e->reject();
        });
        Press(editor, "addsprite");
        QCOMPARE(edited, QString("sprite1.dxg - Sprite editor"));
        QVERIFY(Entry("objects\\chest\\sprite1.dxg") == EncodePictureSet({}));
        QCOMPARE(Lines(editor),
                 (QStringList{"sprite0.dxg", "sprite2.dxg", "sprite1.dxg", "creak.wav"}));
        // The new sprite shows in the walk-up chooser too, at index 2.
        QCOMPARE(Child<QComboBox>(editor, "walkup")->findText("sprite1.dxg"), 2);
        QCOMPARE(Stack()->undoText(), QString("Add sprite"));
        Stack()->undo();
        QVERIFY(!Entry("objects\\chest\\sprite1.dxg"));
        QCOMPARE(Lines(editor), (QStringList{"sprite0.dxg", "sprite2.dxg", "creak.wav"}));
        Stack()->redo();
        QVERIFY(Entry("objects\\chest\\sprite1.dxg"));

        // Add sound: cancelled adds nothing; chosen, a wave named after the file, which the
        // window holds until OK.
        const auto waves = Entry("objects\\chest\\waves.dxw");
        // Adding a sound must add no undo step and leave the waves entry alone, because the window
        // holds the wave until OK.
        const int steps = Stack()->count();
        // A rejected file dialog adds nothing, so the list keeps its four rows.
        WhenShown<QFileDialog>([](QFileDialog* d) { d->reject(); });
        Press(editor, "addsound");
        QCOMPARE(Lines(editor).size(), 4);
        WriteBytes(PathOf("bell.wav"), ClickWave());
        WhenShown<QFileDialog>([&](QFileDialog* d) {
            QCOMPARE(d->nameFilters(), QStringList{"Wave sounds (*.wav)"});
            TypeFileName(d, PathOf("bell.wav"));
        });
        Press(editor, "addsound");
        QCOMPARE(Lines(editor).last(), QString("bell.wav"));
        QCOMPARE(Entry("objects\\chest\\waves.dxw"), waves);
        QCOMPARE(Stack()->count(), steps);

        // Rename a sprite: refused onto a taken name; else the entry and the fields naming it.
        SelectLines(editor, {"sprite0.dxg"});
        QCOMPARE(Child<QLineEdit>(editor, "resname")->text(), QString("sprite0.dxg"));
        // A chooser's pending, unconfirmed choice must follow the rename as well.
        Pick(editor, "walkup", "sprite0.dxg");  // a pending choice follows the file too
        const auto entries = game().package->EntryNames();
        // "sprite2.dxg" is taken, so the rename is refused with a message and the entries stay the
        // same.
        Type(editor, "resname", "sprite2.dxg");
        QString text;
        AnswerMessage(QMessageBox::Ok, &text);
        Press(editor, "rename");
        QCOMPARE(text, QString("There is already a resource named sprite2.dxg"));
        QCOMPARE(game().package->EntryNames(), entries);
        const auto lid = Entry("objects\\chest\\sprite0.dxg");
        Type(editor, "resname", "lid.dxg");
        Press(editor, "rename");
        // The renamed entry keeps its bytes, and the record's sprite field and both choosers now
        // name lid.dxg.
        QCOMPARE(Entry("objects\\chest\\lid.dxg"), lid);
        QVERIFY(!Entry("objects\\chest\\sprite0.dxg"));
        QCOMPARE(QString::fromStdString(game().objects[Slot("chest")].sprite), QString("lid.dxg"));
        QCOMPARE(Child<QComboBox>(editor, "sprite")->currentText(), QString("lid.dxg"));
        QCOMPARE(Child<QComboBox>(editor, "walkup")->currentText(), QString("lid.dxg"));
        QCOMPARE(Stack()->undoText(), QString("Rename sprite"));
        Stack()->undo();
        QCOMPARE(Entry("objects\\chest\\sprite0.dxg"), lid);
        QCOMPARE(QString::fromStdString(game().objects[Slot("chest")].sprite),
                 QString("sprite0.dxg"));
        QCOMPARE(Child<QComboBox>(editor, "sprite")->currentText(), QString("sprite0.dxg"));
        // Undoing the sprite rename must not drop the sound the window is holding.
        QCOMPARE(Lines(editor).last(), QString("bell.wav"));  // the held sound stays
        Stack()->redo();

        // Rename a sound: the wave itself, held until OK.
        SelectLines(editor, {"creak.wav"});
        Type(editor, "resname", "squeak.wav");
        Press(editor, "rename");
        // After the three sprites come the renamed sound and the held one; the package's waves are
        // still untouched.
        QCOMPARE(Lines(editor).mid(3), (QStringList{"squeak.wav", "bell.wav"}));
        QCOMPARE(Entry("objects\\chest\\waves.dxw"), waves);

        // Delete a sprite and a sound together, after the question; No changes nothing.
        const auto before = game().package->EntryNames();
        const auto wavesbefore = Entry("objects\\chest\\waves.dxw");
        const auto sprite2 = Entry("objects\\chest\\sprite2.dxg");
        Pick(editor, "standdown", "sprite2.dxg");
        SelectLines(editor, {"sprite2.dxg", "squeak.wav"});
        // "No" to the question deletes nothing.
        AnswerMessage(QMessageBox::No);
        Press(editor, "delete");
        QCOMPARE(game().package->EntryNames(), before);
        QString question;
        AnswerMessage(QMessageBox::Yes, &question);
        Press(editor, "delete");
        QCOMPARE(question, QString("Delete selected resources ?"));
        // The sprite's entry goes at once, but the deleted sound is held like the others until OK.
        QVERIFY(!Entry("objects\\chest\\sprite2.dxg"));
        QCOMPARE(Entry("objects\\chest\\waves.dxw"), wavesbefore);
        QCOMPARE(Lines(editor), (QStringList{"lid.dxg", "sprite1.dxg", "bell.wav"}));
        // A chooser keeps a deleted file it shows until the window is opened again.
        QCOMPARE(Child<QComboBox>(editor, "standdown")->currentText(), QString("sprite2.dxg"));
        QCOMPARE(Stack()->undoText(), QString("Delete sprite"));
        Stack()->undo();
        QCOMPARE(Entry("objects\\chest\\sprite2.dxg"), sprite2);
        Stack()->redo();

        // OK stores the held sounds with the form, as one step.
        const int beforeok = Stack()->count();
        Press(editor, "ok");
        QCOMPARE(Stack()->count(), beforeok + 1);
        QCOMPARE(Stack()->undoText(), QString("Object editor of chest"));
        WaveSet left = game().package->LoadWaves("objects\\chest\\waves.dxw");
        QCOMPARE(left.items.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(left.items[0].name), QString("bell.wav"));
        QVERIFY(left.items[0].wav == ClickWave());
        // Undoing that step puts back the waves entry as it was before the sound was added.
        Stack()->undo();
        QCOMPARE(Entry("objects\\chest\\waves.dxw"), waves);
    }

    // Sounds added, renamed or deleted in the window are dropped by Cancel and by the close box.
    void cancelDropsTheSoundChanges() {
        const auto waves = Entry("objects\\chest\\waves.dxw");
        WriteBytes(PathOf("bell.wav"), ClickWave());
        // Once with the Cancel button and once with the sub-window's close box; each must leave
        // the waves entry and the undo step count as they were.
        for (const bool closebox : {false, true}) {
            ObjectEditor* editor = Open("Objects/Objects/chest");
            const int steps = Stack()->count();
            WhenShown<QFileDialog>([&](QFileDialog* d) { TypeFileName(d, PathOf("bell.wav")); });
            Press(editor, "addsound");
            SelectLines(editor, {"creak.wav"});
            Type(editor, "resname", "squeak.wav");
            Press(editor, "rename");
            QCOMPARE(Lines(editor), (QStringList{"sprite0.dxg", "sprite2.dxg", "squeak.wav",
                                                 "bell.wav"}));
            if (closebox)
                frame_->documents()->subWindowList().first()->close();
            else
                Press(editor, "cancel");
            QCOMPARE(OpenWindows(), 0);
            QCOMPARE(Entry("objects\\chest\\waves.dxw"), waves);
            QCOMPARE(Stack()->count(), steps);
        }
        // A sound deleted and then OK: the wave leaves the package.
        ObjectEditor* editor = Open("Objects/Objects/chest");
        // The delete is held, so the waves entry is unchanged until OK empties it.
        SelectLines(editor, {"creak.wav"});
        AnswerMessage(QMessageBox::Yes);
        Press(editor, "delete");
        QCOMPARE(Entry("objects\\chest\\waves.dxw"), waves);
        Press(editor, "ok");
        QVERIFY(game().package->LoadWaves("objects\\chest\\waves.dxw").items.empty());
    }

    // The preview: the picture scaled and centred in 161 x 153, the hotspot marker on the
    // hotspot, the border line and its marker, and the picture counter with its buttons.
    void previewDrawsPictureMarkersAndCounter() {
        ObjectEditor* editor = Open("Objects/Objects/chest");
        auto* preview = Child<ObjectPreview>(editor, "preview");
        // The preview is a fixed 161 x 153.
        QCOMPARE(preview->size(), QSize(161, 153));
        Child<QSpinBox>(editor, "hotspotx")->setValue(100);
        Child<QSpinBox>(editor, "hotspoty")->setValue(40);
        // 322 x 100 at half size: left 0, top 51, 161 x 50; the hotspot at (50, 71).
        QImage shot = preview->grab().toImage();
        const QColor background = preview->palette().color(QPalette::Window);
        QCOMPARE(shot.pixelColor(5, 60), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(160, 100), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(5, 50), background);
        QCOMPARE(shot.pixelColor(5, 101), background);
        QCOMPARE(shot.pixelColor(50, 71), QColor(Qt::blue));
        QCOMPARE(shot.pixelColor(40, 61), QColor(Qt::blue));
        QCOMPARE(shot.pixelColor(39, 71), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(40, 81), QColor(Qt::red));  // the marker's keyed-out corner

        Press(editor, "byborder");
        // A border of 60 at half size is 30, plus the top 51 gives y 81. The line is black there,
        // with white just below and the picture just above.
        Child<QSpinBox>(editor, "border")->setValue(60);  // y 51 + 30 = 81
        shot = preview->grab().toImage();
        QCOMPARE(shot.pixelColor(150, 81), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(150, 82), QColor(Qt::white));
        QCOMPARE(shot.pixelColor(150, 80), QColor(Qt::red));
        // The yellow depth-border marker sits at the left end near the line, and the picture shows
        // above it at y 70.
        QCOMPARE(shot.pixelColor(5, 75), QColor(Qt::yellow));
        QCOMPARE(shot.pixelColor(5, 70), QColor(Qt::red));  // above the marker

        auto* frames = Child<QLabel>(editor, "frames");
        auto* previous = Child<QPushButton>(editor, "previousframe");
        auto* next = Child<QPushButton>(editor, "nextframe");
        // The counter reads the current picture over the count; Previous is off on the first
        // picture and Next on the last.
        QCOMPARE(frames->text(), QString("1 / 2"));
        QVERIFY(!previous->isEnabled());
        QVERIFY(next->isEnabled());
        Press(editor, "nextframe");
        QCOMPARE(frames->text(), QString("2 / 2"));
        QVERIFY(previous->isEnabled());
        QVERIFY(!next->isEnabled());
        QCOMPARE(preview->grab().toImage().pixelColor(5, 60), QColor(Qt::green));

        // "Preview animation": no steps by hand; a speed of 0 holds the picture.
        Press(editor, "previewanimation");
        QVERIFY(!previous->isEnabled());
        QVERIFY(!next->isEnabled());
        // With image speed 0, 60 ms pass without the picture changing.
        QTest::qWait(60);
        QCOMPARE(frames->text(), QString("2 / 2"));
        Child<QSpinBox>(editor, "imagespeed")->setValue(5);
        // With a speed set, the animation runs and wraps back to the first of the two pictures;
        // QTRY_COMPARE waits for that.
        QTRY_COMPARE(frames->text(), QString("1 / 2"));
        Press(editor, "previewanimation");
        // Stopping the animation gives the step buttons back.
        QVERIFY(next->isEnabled() || previous->isEnabled());

        // "Sprite :" shows its choice from the first picture.
        Pick(editor, "sprite", "sprite2.dxg");
        QCOMPARE(frames->text(), QString("1 / 1"));
        // The single cyan 10 x 10 picture covers the preview's centre, 161 / 2 = 80 and 153 / 2 =
        // 76.
        QCOMPARE(preview->grab().toImage().pixelColor(80, 76), QColor(Qt::cyan));
    }

    void centerWithoutASpriteAndTheScriptButton() {
        ObjectEditor* door = Open("Objects/Objects/door");
        // No pictures: the counter reads frame + 1 over the count, and neither button steps.
        QCOMPARE(Child<QLabel>(door, "frames")->text(), QString("1 / 0"));
        QVERIFY(!Child<QPushButton>(door, "previousframe")->isEnabled());
        QVERIFY(!Child<QPushButton>(door, "nextframe")->isEnabled());
        QString text, caption;
        WhenShown<QMessageBox>([&](QMessageBox* box) {
            text = box->text();
            caption = box->windowTitle();
            box->button(QMessageBox::Ok)->click();
        });
        // With no picture to measure, Center shows an error and leaves the hint position at 0.
        Press(door, "center");
        QCOMPARE(text, QString("There is no or empty sprite for this object"));
        QCOMPARE(caption, QString("Error"));
        QCOMPARE(Child<QSpinBox>(door, "hintx")->value(), 0);

        bool shown = false;
        WhenShown<ScriptEditor>([&](ScriptEditor* editor) {
            shown = true;
            editor->reject();
        });
        Press(door, "scripteditor");
        QVERIFY(shown);
        int opened = -1;
        // Once dialogs().editscript is replaced, the script button calls it with the door's slot
        // instead of showing the script editor.
        frame_->dialogs().editscript = [&](int slot) { opened = slot; };
        Press(door, "scripteditor");
        QCOMPARE(opened, Slot("door"));
    }

    // A character's walk-left choice is stored into `sprite` at once, so Cancel keeps it, and
    // OK stores the walk-left sprite last chosen.
    void characterStartsWithTheWalkLeftSpriteLastChosen() {
        ObjectEditor* hero = Open("Objects/Characters/hero");
        // The walk-left choice goes into the stored `sprite` at once as its own undo step, while
        // the stored walkleft still waits for OK.
        Pick(hero, "walkleft", "right.dxg");
        QCOMPARE(QString::fromStdString(game().objects[Slot("hero")].sprite), QString("right.dxg"));
        QCOMPARE(QString::fromStdString(game().objects[Slot("hero")].walkleft),
                 QString("left.dxg"));
        Press(hero, "cancel");
        QCOMPARE(OpenWindows(), 0);
        QCOMPARE(QString::fromStdString(game().objects[Slot("hero")].sprite), QString("right.dxg"));
        // Cancel left that step in place; undoing it restores left.dxg.
        Stack()->undo();
        QCOMPARE(QString::fromStdString(game().objects[Slot("hero")].sprite), QString("left.dxg"));

        hero = Open("Objects/Characters/hero");
        Pick(hero, "walkleft", "right.dxg");
        Pick(hero, "standleft", "left.dxg");
        // After several choices, OK stores the last walk-left choice in both walkleft and sprite,
        // and standleft as picked.
        Pick(hero, "walkleft", "left.dxg");
        Pick(hero, "walkleft", "right.dxg");
        Press(hero, "ok");
        const tobjrec& stored = game().objects[Slot("hero")];
        QCOMPARE(QString::fromStdString(stored.sprite), QString("right.dxg"));
        QCOMPARE(QString::fromStdString(stored.walkleft), QString("right.dxg"));
        QCOMPARE(QString::fromStdString(stored.standleft), QString("left.dxg"));
    }

    // `sprite` of an object whose resource object is another comes from that object's folder.
    void previewTakesTheSpriteFromTheResourceObject() {
        // Door borrows the chest as its resource object, so its sprite2.dxg is looked up in the
        // chest's folder.
        tobjrec door = game().objects[Slot("door")];
        door.resobject = "chest";
        door.sprite = "sprite2.dxg";
        // At hotspot x 200 the marker falls outside the picture, so it does not cover the cyan
        // pixel checked below.
        door.hotspotx = 200;  // the marker off the picture
        frame_->document().SetRecord(ObjectRef(Slot("door")), door, "test");
        ObjectEditor* editor = Open("Objects/Objects/door");
        QCOMPARE(Child<QComboBox>(editor, "sprite")->currentText(), QString("sprite2.dxg"));
        QCOMPARE(Child<QLabel>(editor, "frames")->text(), QString("1 / 1"));
        QImage shot = Child<ObjectPreview>(editor, "preview")->grab().toImage();
        QCOMPARE(shot.pixelColor(80, 76), QColor(Qt::cyan));
        Press(editor, "ok");
        // OK with nothing changed must store the record byte for byte as it was set.
        QCOMPARE(Stored("door"), EncodeRecord(door));  // nothing lost on the way
    }
};

}  // namespace ondrel::editor

QTEST_MAIN(ondrel::editor::ObjectEditorTest)
#include "object_editor_qtest.moc"
