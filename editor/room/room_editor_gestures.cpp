// The room editor's pointer work over the room view: presses, drags and releases, the pointer
// shape, picked perspective limits and the perspective test.

#include <QCheckBox>
#include <QListWidget>
#include <QMessageBox>
#include <QSpinBox>

#include "project/items.h"
#include "room/form_controls.h"
#include "room/room_editor.h"
#include "room/room_pictures.h"
#include "room/room_view.h"

namespace ondrel::editor {
using namespace form;
namespace {

// Picks the undo caption from the gesture that began the press before the one active at release,
// so a zone or path started by an Add button is always "Draw zone" or "Draw path" whatever the
// gesture name has become while dragging; for example, started "add_path" with a current name
// beginning "moving_path_" gives "Draw path", while started "" with "holding_zone" gives "Move
// zone".
QString UndoText(const std::string& gesture, const std::string& started) {
    if (started == "add_zone") return "Draw zone";
    if (started == "add_path") return "Draw path";
    if (gesture == "holding_object") return "Move object";
    if (gesture == "holding_zone") return "Move zone";
    if (gesture == "holding_zone_global") return "Move zone destination";
    if (gesture.starts_with("moving_zone_")) return "Resize zone";
    if (gesture.starts_with("moving_path_")) return "Move path";
    if (gesture == "point_miny") return "Hero min Y";
    if (gesture == "point_maxy") return "Hero max Y";
    return "Room view";
}

}  // namespace

// Does nothing without an open room, when slot_ is below zero. gesture_.name is set beforehand by
// an Add or pick button, or is empty for a plain press that takes whatever lies under the pointer.
void RoomEditor::Press(QPoint at) {
    if (slot_ < 0) return;
    pointer_ = at;
    const std::string& name = gesture_.name;
    // Kept for UndoText at release, since the helpers below may rename or clear gesture_.name.
    startedgesture_ = name;
    if (name == "add_zone") {
        // A refused start clears the gesture, so pressed_ below stays false and the drag does
        // nothing.
        if (!StartZone(draft_, at.x(), at.y(), gesture_)) gesture_.name.clear();
        ShowZoneFields();
        ShowTab(RoomTab::Zones);
    } else if (name == "add_path") {
        if (!StartPath(draft_, at.x(), at.y(), gesture_)) gesture_.name.clear();
        RefreshLists();
        ShowPathFields();
        ShowTab(RoomTab::Paths);
    } else if (name.empty()) {
        std::vector<bool> hit(30);
        // Hidden objects are still grabbed: the hit test follows "Gizmo" only.
        for (int slot = 0; slot < 30; ++slot) hit[slot] = HitObject(slot, at, false);
        // PressOnRoom returns the tab of the item it took; that tab is shown after the lists and
        // fields follow the new selection.
        RoomTab tab = PressOnRoom(draft_, hit, at.x(), at.y(), gesture_);
        {
            // Blocked so that rebuilding the lists does not emit currentRowChanged, whose handlers
            // call SelectObject, SelectZone or SelectPath and would override what the press just
            // chose.
            QSignalBlocker a(objects_), b(zones_), c(paths_);
            RefreshLists();
        }
        ShowObjectFields();
        ShowZoneFields();
        ShowPathFields();
        ShowTab(tab);
    }
    // Only a press that leaves a gesture running counts as held; StartPick and StartTest refuse to
    // start while pressed_ is set.
    pressed_ = !gesture_.name.empty();
    Redraw();
}

// Runs on every pointer move, pressed or not, so the pointer shape follows hovering as well as
// dragging.
void RoomEditor::Move(QPoint at) {
    pointer_ = at;
    if (slot_ >= 0 && !gesture_.name.empty()) {
        MoveGesture(draft_, at.x(), at.y(), gesture_);
        const std::string& name = gesture_.name;
        if (name == "holding_object") ShowObjectFields();
        // These are substring tests, so any gesture whose name holds "zone" or "path" refreshes
        // that tab's fields.
        if (name.find("zone") != std::string::npos) ShowZoneFields();
        if (name.find("path") != std::string::npos) ShowPathFields();
        // The limit is stored on every move while picking, not only on release.
        if (name == "point_miny" || name == "point_maxy") StorePick();
        if (name == "test_clips") {
            testfigure_ = draft_.objects[kTestSlot];
            // During a test the window title shows the pointer's Y; EndTest puts the caption back.
            setWindowTitle(QString::number(at.y()));
        }
        Redraw();
    }
    UpdatePointerShape(at);
}

void RoomEditor::Release() {
    if (slot_ < 0) return;
    // Copied rather than referenced, because gesture_.name is cleared before the name is used
    // below.
    std::string name = gesture_.name;
    pressed_ = false;
    if (name.empty()) {
        Redraw();
        return;
    }
    ReleaseGesture(draft_, gesture_);
    const troomrec& record = document_.project().rooms[slot_];
    // The gesture is applied to a copy of the saved record, so comparing the two shows whether
    // anything changed; a click that moved nothing commits no undo step.
    troomrec after = record;
    KeepGestureItem(after, draft_, gesture_);
    gesture_.name.clear();
    // A test never commits: its figure exists only in draft_ and the view.
    if (name == "test_clips") {
        EndTest();
    } else if (after != record) {
        draft_ = after;
        Commit(UndoText(name, startedgesture_));
    }
    // Runs after every gesture that had a name, the test included, so the view and fields return
    // to the saved record.
    Refresh();
}

// Later tests overwrite earlier ones, so a zone corner beats an object, a zone's destination point
// beats its corners, and path ends beat everything; the inside of a zone counts only when nothing
// else matched. For example, a pointer within 3 pixels of a zone's top-right corner that also lies
// over an object gets SizeBDiagCursor.
void RoomEditor::UpdatePointerShape(QPoint at) {
    Qt::CursorShape shape = Qt::ArrowCursor;
    int px = at.x(), py = at.y();
    // Uses the strict hit test, unlike Press, so only what the strict test counts shows the move
    // shape.
    for (int slot = 0; slot < 30; ++slot)
        if (HitObject(slot, at, true)) shape = Qt::SizeAllCursor;
    for (const tzonerec& zone : draft_.zones) {
        if (!zone.used) continue;
        if (Near(px, py, zone.left, zone.top, 3) || Near(px, py, zone.right, zone.bottom, 3))
            shape = Qt::SizeFDiagCursor;
        if (Near(px, py, zone.right, zone.top, 3) || Near(px, py, zone.left, zone.bottom, 3))
            shape = Qt::SizeBDiagCursor;
        if (Near(px, py, zone.destx, zone.desty, 5)) shape = Qt::SizeAllCursor;
        if (InsideZone(zone, px, py) && shape == Qt::ArrowCursor) shape = Qt::SizeAllCursor;
    }
    for (const tpathrec& path : draft_.paths)
        if (!path.name.empty() &&
            (Near(px, py, path.startx, path.starty, 6) || Near(px, py, path.endx, path.endy, 6)))
            shape = Qt::SizeAllCursor;
    view_->setCursor(shape);
}

// A slot without a loaded picture can never be hit. The lambda reports a pixel as solid when its
// alpha is non-zero, so ObjectHit can tell the picture's transparent parts; it reads picture by
// reference and holds only for this call.
bool RoomEditor::HitObject(int slot, QPoint at, bool strict) const {
    const SlotPicture& picture = pictures_[slot];
    if (picture.image.isNull()) return false;
    PlacedPicture placed{picture.hotspotx, picture.hotspoty, picture.image.width(),
                         picture.image.height(),
                         [&](int x, int y) { return qAlpha(picture.image.pixel(x, y)) != 0; }};
    return ObjectHit(draft_.objects[slot], placed, at.x(), at.y(), show_.gizmo, strict);
}

void RoomEditor::StartPick(const char* gesture) {
    // Ignored with no room or while a press is held. Ending a running test first frees gesture_
    // for the pick, and checking "Clips" turns the clip display on through its toggled handler.
    if (slot_ < 0 || pressed_) return;
    LeaveTest();
    showclips_->setChecked(true);
    gesture_.name = gesture;
    // Counts picks, so each pick gives StorePick a different change key.
    ++picks_;
}

// A picked limit is stored as the pointer moves, like the box beside it; one pick gesture is
// one step of undo.
void RoomEditor::StorePick() {
    const bool miny = gesture_.name == "point_miny";
    const int y = pointer_.y();
    {
        // Blocked so that setting the box does not run its valueChanged handler and commit the
        // same change again.
        QSignalBlocker block(miny ? miny_ : maxy_);
        (miny ? miny_ : maxy_)->setValue(y);
    }
    // Rebuilt from the saved record, not the working draft, so this commit changes only the picked
    // limit.
    draft_ = document_.project().rooms[slot_];
    (miny ? draft_.miny : draft_.maxy) = y;
    // The key joins the room slot, the pick count and the editor's address, so every move of one
    // pick shares a key while a new pick or another editor gets a new one.
    Commit(miny ? "Hero min Y" : "Hero max Y",
           QString("room%1/pick%2/%3").arg(slot_).arg(picks_).arg(quintptr(this)));
}

// Another gesture started from a button ends a test that no release has ended yet.
void RoomEditor::LeaveTest() {
    if (gesture_.name != "test_clips") return;
    gesture_.name.clear();
    EndTest();
    Refresh();
}

void RoomEditor::StartTest() {
    // Ignored with no room or while a press is held, and refused with a message when no main
    // character is set.
    if (slot_ < 0 || pressed_) return;
    const Project& project = document_.project();
    const std::string& mainchar = project.prefs.mainchar;
    // A main character missing from the object list still starts the test, with an empty picture.
    int found = mainchar.empty() ? -1 : FindSlot(project.objects, mainchar);
    if (mainchar.empty()) {
        QMessageBox::information(this, Caption(), "No main character selected");
        return;
    }
    // The figure lives only in what the view shows; the record's slot is never touched, so the
    // author's object there comes back whatever ends the test.
    gesture_.name = "test_clips";
    draft_.objects[kTestSlot] = {mainchar, 0, 0, 0, 100};
    SlotPicture& picture = pictures_[kTestSlot];
    // Cleared first, so an unfound character leaves a null image, which HitObject never counts as
    // hit.
    picture = {};
    if (found >= 0) {
        const tobjrec& object = project.objects[found];
        picture.image = ObjectPicture(project, object, programfolder_);
        picture.hotspotx = object.hotspotx;
        picture.hotspoty = object.hotspoty;
        picture.depth = object.depth;
    }
    picturekeys_[kTestSlot] = "\n";  // reloaded when the test ends
    // Copies of the figure and its picture kept beside draft_; Move updates testfigure_ as the
    // figure is dragged.
    testfigure_ = draft_.objects[kTestSlot];
    testpicture_ = picture;
    Redraw();
}

void RoomEditor::EndTest() {
    setWindowTitle(Caption());
    picturekeys_[kTestSlot] = "\n";
}

}  // namespace ondrel::editor
