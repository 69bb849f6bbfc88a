/*
 * Builds a throwaway game in a temporary folder for the room editor's tests, and sends synthetic
 * mouse events to an open editor's view. RoomGame::Make fills the game record and writes the
 * pictures into its package. Only then does it wrap the game in a document and the editor dialogs.
 * OpenGarden builds a shown editor on those, so it works only between Make and Drop. The free
 * functions need only an open editor or a zone record and keep no state of their own.
 */
#pragma once

// A small game for the room editor's tests: the room "garden" with an 800 x 480 background set
// and a mask set in its folder, the room "hall" with the path "door", three objects with one
// 20 x 20 picture each (the character "hero" is the main character), and the music "theme".
// Also the pointer work a person does on the room view.

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <memory>

#include "child_controls.h"
#include "dialogs/editor_dialogs.h"
#include "picture_fixture.h"
#include "project/items.h"
#include "project/new_game.h"
#include "room/room_editor.h"
#include "room/room_view.h"

namespace ondrel::editor::testing {

inline void Click(QWidget* editor, const char* button) {
    Child<QPushButton>(editor, button)->click();
}

// A press, moves and a release on the view, as a person drags.
inline void Drag(RoomEditor* editor, QPoint from, std::initializer_list<QPoint> through) {
    QWidget* view = editor->view();
    QTest::mouseMove(view, from);
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QPoint last = from;
    // Each move is built by hand with the left button in its buttons state, so the view sees a
    // drag rather than a hover.
    for (QPoint at : through) {
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        last = at;
    }
    // Releases where the last move ended, or at the press point when through is empty, which makes
    // an empty drag a click.
    QTest::mouseRelease(view, Qt::LeftButton, {}, last);
}

// Sends a move with no button held, as when the pointer only hovers over the view.
inline void MovePointer(RoomEditor* editor, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, editor->view()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(editor->view(), &move);
}

// Packs a zone's corners into one array so a test compares all four in a single EXPECT_EQ and
// prints them on failure.
inline std::array<int, 4> Rect(const tzonerec& zone) {
    return {zone.left, zone.top, zone.right, zone.bottom};
}

class RoomGame {
  public:
    void Make() {
        temp_ = std::make_unique<QTemporaryDir>();
        // QVERIFY returns from Make on failure, leaving every later member null.
        QVERIFY(temp_->isValid());
        game_ = std::make_unique<Project>(NewGame(temp_->filePath("game.adg").toStdString()));
        game_->rooms.Edit(0) = NewRoomRecord("garden");
        game_->rooms.Edit(1) = NewRoomRecord("hall");
        game_->rooms.Edit(1).paths[2] = {"door", "<left>", 10, 10, 50, 50};
        // Picture paths use backslashes and sit in the room's folder: the big set at 800 x 480,
        // the mask much smaller.
        game_->package->SavePictures(OnePicture({800, 480}, Qt::darkGreen),
                                     "rooms\\garden\\big.dxg");
        game_->package->SavePictures(OnePicture({8, 8}, Qt::gray), "rooms\\garden\\mask.dxg");
        PlaceObject("chest", "object", "chest.dxg", Qt::red, 10);
        PlaceObject("lamp", "object", "lamp.dxg", Qt::green, 0);
        PlaceObject("hero", "character", "hero.dxg", Qt::blue, 5);
        game_->prefs.mainchar = "hero";
        game_->musics.Edit(0) = NewMusicRecord("theme");
        // The document and the dialogs are made only once the game is complete.
        document_ = std::make_unique<ProjectDocument>(*game_);
        owner_ = std::make_unique<QWidget>();
        dialogs_ = std::make_unique<EditorDialogs>(*document_, owner_.get());
    }
    void Drop() {
        // Teardown runs in reverse of construction, the dialogs first because they were built on
        // the document and the owner widget; the temporary folder stays until the fixture goes or
        // Make runs again.
        dialogs_.reset();
        owner_.reset();
        document_.reset();
        game_.reset();
    }

    troomrec& Garden() { return game_->rooms.Edit(0); }
    // The editor is built on the document and dialogs, so call this only after Make and drop the
    // editor before Drop.
    std::unique_ptr<RoomEditor> OpenGarden() {
        auto editor = std::make_unique<RoomEditor>(*document_, *dialogs_,
                                                   temp_->path().toStdString(), "garden");
        editor->show();
        return editor;
    }

  protected:
    std::unique_ptr<QTemporaryDir> temp_;
    std::unique_ptr<Project> game_;
    std::unique_ptr<ProjectDocument> document_;
    std::unique_ptr<QWidget> owner_;
    std::unique_ptr<EditorDialogs> dialogs_;

  private:
    void PlaceObject(const char* name, const char* kind, const char* sprite, QColor color,
                     int depth) {
        // Takes the first slot whose name is empty, so objects fill slots in the order they are
        // placed.
        int slot = 0;
        while (!game_->objects[slot].name.empty()) ++slot;
        tobjrec object = NewObjectRecord(name, kind, game_->prefs);
        // The sprite doubles as the walk-left set, and the zero hotspot puts the picture's
        // top-left corner at the object's position.
        object.sprite = sprite;
        object.walkleft = sprite;
        object.depth = static_cast<int16_t>(depth);
        object.hotspotx = object.hotspoty = 0;
        game_->objects.Edit(slot) = object;
        // The picture goes in the object's own folder under the sprite's file name.
        game_->package->SavePictures(OnePicture({20, 20}, color),
                                     std::string("objects\\") + name + "\\" + sprite);
    }
};

}  // namespace ondrel::editor::testing
