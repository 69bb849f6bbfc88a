/*
 * Drives the editor through a whole new game. It creates the game, adds a character, two cursors
 * and a room with the tree's Add action, and sets records as their editors' OK would. It stores
 * pictures through the sprite editor, armed ahead with WhenShown handlers that fill and confirm
 * each dialog. The debug check must fail until the preferences and the inventory panel picture are
 * set. Then "Debug and run" must start the engine, a shell script in the temporary program folder
 * that writes its first argument to a marker file.
 */
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTest>
#include <fstream>

#include "child_controls.h"
#include "dialogs/sprite_editor.h"
#include "frame/tmainform.h"
#include "inventory/inventory_editor.h"
#include "preferences/preferences_dialog.h"
#include "project/click_wave.h"
#include "project/debug_check.h"
#include "when_shown.h"

namespace ondrel::editor {
namespace {

using testing::Press;
using testing::WhenShown;

// Walks the tree one '/'-separated part at a time, taking the first child whose column-0 text
// equals the part exactly. For "Objects/Characters" it finds the top-level "Objects" and then that
// node's child "Characters". It returns null as soon as any part has no match.
QTreeWidgetItem* FindNode(QTreeWidget* tree, const QString& path) {
    QTreeWidgetItem* node = nullptr;
    for (const QString& part : path.split('/')) {
        QTreeWidgetItem* next = nullptr;
        const int count = node ? node->childCount() : tree->topLevelItemCount();
        for (int i = 0; i < count && !next; ++i) {
            QTreeWidgetItem* child = node ? node->child(i) : tree->topLevelItem(i);
            if (child->text(0) == part) next = child;
        }
        if (!next) return nullptr;
        node = next;
    }
    return node;
}

}  // namespace

// A new game made in the editor passes its debug check once the author has set what these
// dialogs own: main character and cursors in the preferences, the inventory panel's picture.
class NewGameCheckTest : public QObject {
    Q_OBJECT

  private:
    // Made fresh in each init; its path is the program folder handed to Tmainform, so click.wav
    // and the engine script are found there.
    std::unique_ptr<QTemporaryDir> temp_;
    QString PathOf(const QString& file) const { return temp_->filePath(file); }

    // QImage::save picks the format from the file suffix, so ".png" names give PNG files; the full
    // path is returned for the sprite editor to read.
    QString WritePng(const QString& file, QColor color) {
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(color);
        image.save(PathOf(file));
        return PathOf(file);
    }

    // The sprite editor, as every window that owns a picture set opens it.
    void StorePicture(Tmainform& frame, const std::string& entry, const QString& png) {
        // The handler is armed before Edit because Edit opens the editor; it adds the PNG as a
        // picture, then confirms with Ok so the set is stored under `entry`.
        WhenShown<SpriteEditor>([png](SpriteEditor* e) {
            QVERIFY(e->AddImageFile(png));
            Press(e, QDialogButtonBox::Ok);
        });
        // Entry names use '\\' separators, as package entries do.
        frame.dialogs().sprite->Edit(entry);
    }

    // The category node must be current before Add fires, since Add acts on the selected node;
    // each Add makes one new item of that kind.
    void Add(Tmainform& frame, const QString& category) {
        frame.tree()->setCurrentItem(FindNode(frame.tree(), category));
        frame.findChild<QAction*>("Add")->trigger();
    }

    // Emits the tree's double-click signal directly, which is what opens an item's window, without
    // synthesising mouse events.
    void DoubleClick(Tmainform& frame, const QString& node) {
        Q_EMIT frame.tree()->itemDoubleClicked(FindNode(frame.tree(), node), 0);
    }

  private Q_SLOTS:
    // Runs before each test function, so each test gets its own empty folder.
    void init() {
        temp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(temp_->isValid());
        // The folder stands for the program folder, where a new game takes its clicks from.
        const std::vector<uint8_t> click = ClickWave();
        // The click wave is written as raw bytes in binary mode so the file matches ClickWave()
        // exactly.
        std::ofstream(PathOf("click.wav").toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(click.data()),
                   static_cast<std::streamsize>(click.size()));
    }

    // The script copies its first argument into the marker, so a non-empty marker proves the
    // player was started with an argument; the owner must have execute and read permission to run
    // it.
    void passesTheDebugCheckAndStartsThePlayer() {
        const QString marker = PathOf("started");
        std::ofstream(PathOf("engine").toStdString())
            << "#!/bin/sh\nprintf '%s' \"$1\" > '" << marker.toStdString() << "'\n";
        QFile::setPermissions(PathOf("engine"), QFile::ExeOwner | QFile::ReadOwner);

        Project project;
        Tmainform frame(project, temp_->path().toStdString());
        QVERIFY(frame.CreateGame(PathOf("game.adg")));
        ProjectDocument& document = frame.document();
        Add(frame, "Objects/Characters");
        Add(frame, "Cursors");
        Add(frame, "Cursors");
        Add(frame, "Rooms");
        // The first character gets the lowest free number, so it is "character0".
        QCOMPARE(project.objects[0].name, std::string("character0"));

        // What the object and room editors own, set here as their OK would.
        tobjrec hero = project.objects[0];
        // Every walk and stand field names one of two sprites, and both are stored below so the
        // names resolve.
        hero.walkleft = hero.walkright = hero.walkup = hero.walkdown = "walk.dxg";
        hero.standleft = hero.standright = hero.standup = hero.standdown = "stand.dxg";
        document.SetRecord(ObjectRef(0), hero, "Object editor of character0");
        troomrec room = project.rooms[0];
        // Puts character0 into the room's first object slot.
        room.objects[0].objname = "character0";
        document.SetRecord(RoomRef(0), room, "Room editor of room0");
        StorePicture(frame, "cursors\\cursor0\\sprite.dxg", WritePng("arrow.png", Qt::white));
        StorePicture(frame, "cursors\\cursor1\\sprite.dxg", WritePng("hand.png", Qt::yellow));
        // The sprites the hero's fields name: a name that matches nothing fails the check.
        StorePicture(frame, "objects\\character0\\walk.dxg", WritePng("walk.png", Qt::blue));
        StorePicture(frame, "objects\\character0\\stand.dxg", WritePng("stand.png", Qt::green));

        // Run before the preferences and the inventory picture are set, so the check must still
        // fail.
        DebugLog before = RunDebugCheck(project);
        QVERIFY(!before.checkok);

        // Armed before the double-click that opens the preferences; it picks the main character
        // and both cursors by text, then confirms with Ok.
        WhenShown<PreferencesDialog>([](PreferencesDialog* d) {
            d->findChild<QComboBox*>("mainchar")->setCurrentText("character0");
            d->findChild<QComboBox*>("defcursor")->setCurrentText("cursor0");
            d->findChild<QComboBox*>("handcursor")->setCurrentText("cursor1");
            Press(d, QDialogButtonBox::Ok);
        });
        DoubleClick(frame, "Global preferences");
        QCOMPARE(project.prefs.mainchar, std::string("character0"));

        const QString panel = WritePng("panel.png", Qt::darkGray);
        // The inner handler is armed inside the outer one, before "inventorySprite" is clicked,
        // because that button opens the sprite editor while the inventory editor is showing;
        // `panel` is captured by value for the inner lambda.
        WhenShown<InventoryEditor>([&](InventoryEditor* e) {
            WhenShown<SpriteEditor>([panel](SpriteEditor* s) {
                QVERIFY(s->AddImageFile(panel));
                Press(s, QDialogButtonBox::Ok);
            });
            e->findChild<QPushButton*>("inventorySprite")->click();
            Press(e, QDialogButtonBox::Ok);
        });
        DoubleClick(frame, "Inventory");
        // The panel picture lands in the "inv.dxg" entry as its only item.
        QCOMPARE(project.package->LoadPictures("inv.dxg").items.size(), std::size_t{1});

        frame.findChild<QAction*>("Debug and run")->trigger();
        // QTRY_VERIFY keeps polling, because the engine runs as a separate process and writes the
        // marker some time after the action returns.
        QTRY_VERIFY(QFileInfo(marker).size() > 0);
        QVERIFY(RunDebugCheck(project).checkok);
    }
};

}  // namespace ondrel::editor

QTEST_MAIN(ondrel::editor::NewGameCheckTest)
#include "new_game_check_qtest.moc"
