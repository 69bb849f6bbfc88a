/*
 * Implements the room editor window. draft_ is a copy of the room record that the view paints.
 * Refresh rebuilds it, the lists and the fields after each document change. Each edit becomes a
 * project command through Commit or a ChangeGroupCommand. While a drag is pressed, Refresh is
 * skipped, so the draft carries the drag's uncommitted state until release. Object pictures are
 * cached per slot by a key of name, sprite and mask flag, and the background by its folder entry.
 */
#include "room/room_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "commands/change_group_command.h"
#include "commands/record_command.h"
#include "dialogs/rename_question.h"
#include "project/items.h"
#include "room/destination_preview.h"
#include "room/form_controls.h"
#include "room/room_pictures.h"
#include "room/room_view.h"
#include "window_kit/changed_fields.h"

namespace ondrel::editor {
using namespace form;

RoomEditor::RoomEditor(ProjectDocument& document, EditorDialogs& dialogs, std::string programfolder,
                       const std::string& name, QWidget* parent)
    : QWidget(parent),
      document_(document),
      dialogs_(dialogs),
      programfolder_(std::move(programfolder)) {
    setObjectName("roomeditor");
    // The room's index in the project's rooms table. It stays -1 when no room has that name, and
    // Open, Refresh and Redraw then do nothing.
    slot_ = FindSlot(document_.project().rooms, name);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    view_ = new RoomView;
    layout->addWidget(view_, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addLayout(BuildLower(), 1);

    connect(view_, &RoomView::pressed, this, &RoomEditor::Press);
    connect(view_, &RoomView::moved, this, &RoomEditor::Move);
    connect(view_, &RoomView::released, this, &RoomEditor::Release);
    connect(&document_, &ProjectDocument::changed, this, &RoomEditor::Refresh);
    // The gesture and slot labels are polled every 100 ms rather than set at each gesture change.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] {
        gesturelabel_->setText(Q(gesture_.name));
        slotlabel_->setText(QString::number(gesture_.object));
    });
    timer->start(100);
    Open();
    // Once the main window has put the editor into its document area, size that frame too.
    QTimer::singleShot(0, this, &RoomEditor::SizeToView);
}

RoomEditor::~RoomEditor() = default;

std::string RoomEditor::Folder() const {
    return "rooms\\" + document_.project().rooms[slot_].name + "\\";
}

QString RoomEditor::Caption() const {
    return Q(document_.project().rooms[slot_].name) + " - Room editor";
}

void RoomEditor::Open() {
    if (slot_ < 0) return;
    const Project& project = document_.project();
    // A copy, so the checks below leave the stored record alone. Any correction reaches the
    // project only as an undo step through Commit.
    troomrec room = project.rooms[slot_];
    // Objects whose object no longer exists are dropped from the room.
    bool dropped = false;
    for (troomobjrec& placed : room.objects)
        if (!placed.objname.empty() && FindSlot(project.objects, placed.objname) < 0) {
            placed.objname.clear();
            dropped = true;
        }
    // The main character takes the size the view draws it at, also when the room was stored
    // with another.
    troomrec sized = room;
    ApplyPerspective(sized, project.prefs.mainchar);
    // draft_ takes the unsized copy because Commit applies the perspective itself. A room that
    // lost a placed object's object is committed as "Drop missing objects". One that only differed
    // in size is committed as "Perspective size".
    if (dropped || sized != room) {
        draft_ = room;
        Commit(dropped ? "Drop missing objects" : "Perspective size");
    }
    Refresh();
    if (objects_->count() > 0) objects_->setCurrentRow(0);
    if (paths_->count() > 0) paths_->setCurrentRow(0);
    SizeToView();
}

// Follows the record after every change, also while a gesture waits for its press; a drag
// under way is refreshed by its release.
void RoomEditor::Refresh() {
    if (slot_ < 0) return;
    // During a press, draft_ holds the drag's uncommitted state; overwriting it with the record
    // would drop the drag.
    if (pressed_) return;
    const troomrec& record = document_.project().rooms[slot_];
    // An empty name marks a freed room slot.
    if (record.name.empty()) {
        // The room was removed (or its adding undone).
        slot_ = -1;
        auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
        frame ? frame->close() : close();
        return;
    }
    draft_ = record;
    if (gesture_.name != "test_clips") setWindowTitle(Caption());
    LoadPictures();
    RefreshLists();
    // Only the first Refresh fills every form field; later ones keep fields the author has edited
    // but not yet stored.
    RefreshFields(!opened_);
    opened_ = true;
    RefreshResources();
    // Refresh rebuilt draft_ and the pictures from the record, so the test figure is put back in
    // kTestSlot. A real key always ends in "0" or "1", so "\n" never matches one, and LoadPictures
    // reloads that slot's real picture once the test ends.
    if (gesture_.name == "test_clips") {
        // The figure lives only in what the view shows.
        draft_.objects[kTestSlot] = testfigure_;
        pictures_[kTestSlot] = testpicture_;
        picturekeys_[kTestSlot] = "\n";  // reloaded when the test ends
    }
    Redraw();
}

void RoomEditor::LoadPictures() {
    const Project& project = document_.project();
    // 30 placed-object slots, the size of pictures_ and picturekeys_.
    for (int slot = 0; slot < 30; ++slot) {
        const troomobjrec& placed = draft_.objects[slot];
        int found = placed.objname.empty() ? -1 : FindSlot(project.objects, placed.objname);
        SlotPicture& picture = pictures_[slot];
        if (found < 0) {
            // An empty key marks the slot as having no picture, which also leaves it out of the
            // objects list in RefreshLists.
            picture = {};
            picturekeys_[slot].clear();
            continue;
        }
        const tobjrec& object = project.objects[found];
        // For example, object door with sprite open and maskonly false gives the key door,
        // newline, open0. A change to any of the three forces a reload.
        std::string key = object.name + "\n" + object.sprite + (object.maskonly ? "1" : "0");
        if (key != picturekeys_[slot]) {
            picture.image = ObjectPicture(project, object, programfolder_);
            picturekeys_[slot] = key;
        }
        // Hotspot and depth are copied every time because they can change without the key
        // changing.
        picture.hotspotx = object.hotspotx;
        picture.hotspoty = object.hotspoty;
        picture.depth = object.depth;
    }
    std::string key = draft_.background.empty() ? "" : Folder() + draft_.background;
    if (key != backgroundkey_) {
        background_ = key.empty() ? QImage() : FirstPicture(project, key);
        // Kept in RGB32, the same format as frame_.
        if (!background_.isNull()) background_ = background_.convertToFormat(QImage::Format_RGB32);
        backgroundkey_ = key;
    }
}

void RoomEditor::RefreshLists() {
    std::vector<std::pair<QString, int>> lines;
    for (int slot = 0; slot < 30; ++slot)
        if (!picturekeys_[slot].empty()) lines.emplace_back(Q(draft_.objects[slot].objname), slot);
    // If the current object's slot lost its picture, the last listed object becomes current, or
    // none when the list is empty.
    if (gesture_.object >= 0 && picturekeys_[gesture_.object].empty())
        gesture_.object = lines.empty() ? -1 : lines.back().second;
    FillList(objects_, lines, gesture_.object);
    lines.clear();
    for (int slot = 0; slot < 10; ++slot)
        if (draft_.zones[slot].used) lines.emplace_back(Q(draft_.zones[slot].caption), slot);
    FillList(zones_, lines, gesture_.zone);
    lines.clear();
    for (int slot = 0; slot < 10; ++slot)
        if (!draft_.paths[slot].name.empty()) lines.emplace_back(Q(draft_.paths[slot].name), slot);
    FillList(paths_, lines, gesture_.path);
}

RoomForm RoomEditor::Form() const {
    RoomForm form;
    form.name = S(roomname_->text());
    form.music = Chosen(music_);
    // Weather comes from fixed words, so its text is kept. With no selection, form.weather stays
    // as RoomForm initialises it.
    if (weather_->currentIndex() >= 0) form.weather = S(weather_->currentText());
    form.gameroom = gameroom_->isChecked();
    form.showcursor = showcursor_->isChecked();
    return form;
}

void RoomEditor::RefreshFields(bool opening) {
    // While filling_ is set, ChangeAtOnce ignores the change signals that setting the controls
    // sends.
    filling_ = true;
    const Project& project = document_.project();
    const troomrec& record = draft_;
    // Fields stored on OK keep what the author changed in them.
    const RoomForm fresh = RoomFormOf(record), before = Form();
    auto follows = [&](auto field) { return opening || edits_.Follows(field, fresh, before); };
    if (follows(&RoomForm::name)) ShowText(roomname_, record.name);
    if (follows(&RoomForm::weather)) ShowChoice(weather_, record.weather);
    std::vector<std::string> musics;
    for (const tmusicrec& music : project.musics.stored_slots())
        if (!music.name.empty()) musics.push_back(music.name);
    // The music names are refilled from the project each time. A music field the author touched
    // keeps the author's choice as its selection.
    FillChoice(music_, musics, follows(&RoomForm::music) ? record.music : before.music);
    if (follows(&RoomForm::gameroom)) {
        gameroom_->setChecked(record.gameroom);
        menuroom_->setChecked(!record.gameroom);
    }
    if (follows(&RoomForm::showcursor)) showcursor_->setChecked(record.showcursor);
    // edits_ learns what is now shown, so later refreshes and Accept can tell which fields the
    // author touched.
    if (opening)
        edits_.Shown(fresh, Form());
    else
        edits_.Reshown(fresh, before, Form());
    // These fields are stored as soon as they are edited, so they always show the record.
    ShowText(roomcaption_, record.caption);
    ShowNumber(miny_, record.miny);
    ShowNumber(minsize_, record.minsize);
    ShowNumber(maxy_, record.maxy);
    ShowNumber(maxsize_, record.maxsize);
    std::vector<std::string> cursors, rooms;
    for (const tcursorrec& cursor : project.cursors.stored_slots())
        if (!cursor.name.empty()) cursors.push_back(cursor.name);
    for (const troomrec& room : project.rooms.stored_slots())
        if (!room.name.empty()) rooms.push_back(room.name);
    // Current "" selects nothing here; ShowZoneFields then selects the zone's own values.
    FillChoice(zonecursor_, cursors, "");
    FillChoice(destroom_, rooms, "");
    // Cleared before the Show calls, which block their own controls' signals.
    filling_ = false;
    ShowObjectFields();
    ShowZoneFields();
    ShowPathFields();
}

void RoomEditor::Redraw() {
    if (slot_ < 0) return;
    QSize size =
        background_.isNull() || draft_.background.empty() ? QSize(640, 320) : background_.size();
    bool resized = frame_.size() != size;
    // A new frame is made only when the size changes, and SizeToView then refits the window.
    if (resized) frame_ = QImage(size, QImage::Format_RGB32);
    // The main character's slot takes its perspective size at each redraw, so that its fields
    // show the size it is drawn at; the record takes it with the next change.
    const int shownsize = gesture_.object >= 0 ? draft_.objects[gesture_.object].size : 0;
    ApplyPerspective(draft_, document_.project().prefs.mainchar);
    if (gesture_.object >= 0 && draft_.objects[gesture_.object].size != shownsize)
        ShowObjectFields();
    RoomScene scene;
    scene.room = &draft_;
    scene.background = &background_;
    scene.pictures = &pictures_;
    scene.gamewidth = document_.project().prefs.width;
    scene.show = show_;
    scene.object = gesture_.object;
    scene.zone = gesture_.zone;
    scene.path = gesture_.path;
    PaintRoom(frame_, scene);
    view_->Show(frame_);
    if (resized) SizeToView();
}

void RoomEditor::SizeToView() {
    // The frame plus 265 pixels for the lower part, at least 640 wide. For example, a 320 by 200
    // background gives a client of 640 by 465.
    QSize client(std::max(640, frame_.width()), frame_.height() + 265);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->resize(client + (frame->size() - size()));
    else
        resize(client);
}

bool RoomEditor::Commit(const QString& text, const QString& mergekey) {
    // Perspective is applied before every push, so the stored record holds the main character at
    // its drawn size.
    ApplyPerspective(draft_, document_.project().prefs.mainchar);
    try {
        document_.SetRecord(RoomRef(slot_), draft_, text, mergekey);
        return true;
    } catch (const std::exception& error) {
        QMessageBox::critical(this, Caption(), QString::fromUtf8(error.what()));
        // Refresh resets draft_ to the stored record after a failed push.
        Refresh();
        return false;
    }
}

void RoomEditor::ShowTab(RoomTab tab) {
    if (tab == RoomTab::Objects) tabs_->setCurrentIndex(0);
    if (tab == RoomTab::Zones) tabs_->setCurrentIndex(1);
    if (tab == RoomTab::Paths) tabs_->setCurrentIndex(2);
}

void RoomEditor::SelectObject(int slot) {
    // Selections are ignored during a drag so the slot being dragged stays the one changed.
    if (pressed_) return;
    gesture_.object = slot;
    ShowObjectFields();
    Redraw();
}

void RoomEditor::SelectZone(int slot) {
    if (pressed_) return;
    gesture_.zone = slot;
    ShowZoneFields();
    Redraw();
}

void RoomEditor::SelectPath(int slot) {
    if (pressed_) return;
    gesture_.path = slot;
    ShowPathFields();
    Redraw();
}

void RoomEditor::ShowObjectFields() {
    int slot = gesture_.object;
    if (slot < 0) return;
    const troomobjrec& placed = draft_.objects[slot];
    QSignalBlocker a(objectx_), b(objecty_), c(objectsize_);
    objectx_->setValue(placed.x);
    objecty_->setValue(placed.y);
    objectsize_->setValue(placed.size);
}

void RoomEditor::ShowZoneFields() {
    int slot = gesture_.zone;
    if (slot < 0) {
        preview_->Show("", "");
        return;
    }
    const tzonerec& zone = draft_.zones[slot];
    // The zones list is blocked too, so making the zone's row current does not call back into
    // selection.
    QSignalBlocker a(zonecaption_), b(destx_), c(desty_), d(zonecursor_), e(fade_), f(destroom_),
        g(zones_);
    for (int i = 0; i < zones_->count(); ++i)
        if (SlotOf(zones_, i) == slot) zones_->setCurrentRow(i);
    ShowText(zonecaption_, zone.caption);
    destx_->setValue(zone.destx);
    desty_->setValue(zone.desty);
    ShowChoice(zonecursor_, zone.cursor);
    fade_->setChecked(zone.fade);
    ShowChoice(destroom_, zone.destroom);
    // The path list is rebuilt from the destination room before the zone's path is chosen, so the
    // choice can find it.
    FillDestinationPaths(zone.destroom);
    ShowChoice(destpath_, zone.destpath);
    preview_->Show(zone.destroom, zone.destpath);
}

void RoomEditor::ShowPathFields() {
    int slot = gesture_.path;
    if (slot < 0) return;
    const tpathrec& path = draft_.paths[slot];
    QSignalBlocker a(startx_), b(starty_), c(endx_), d(endy_), e(direction_);
    ShowText(pathname_, path.name);
    startx_->setValue(path.startx);
    starty_->setValue(path.starty);
    endx_->setValue(path.endx);
    endy_->setValue(path.endy);
    // A direction not in the list gives -1, which clears the box.
    direction_->setCurrentIndex(direction_->findText(Q(path.direction)));
}

void RoomEditor::FillDestinationPaths(const std::string& room) {
    QSignalBlocker block(destpath_);
    // Items carry the name bytes so Chosen returns the exact path name.
    destpath_->clear();
    int found = room.empty() ? -1 : FindSlot(document_.project().rooms, room);
    if (found < 0) return;
    for (const tpathrec& path : document_.project().rooms[found].paths)
        if (!path.name.empty()) destpath_->addItem(Q(path.name), BytesData(path.name));
}

void RoomEditor::ChooseDestinationRoom() {
    int slot = gesture_.zone;
    // Nothing is stored when no zone is current or the current slot is no longer used.
    if (slot < 0 || !draft_.zones[slot].used) return;
    std::string room = Chosen(destroom_);
    FillDestinationPaths(room);
    // A newly chosen room gets its first path as the destination path, or none when it has no
    // named paths.
    destpath_->setCurrentIndex(destpath_->count() > 0 ? 0 : -1);
    // Room and path choices share the field "destination", so they merge under one merge key.
    ChangeAtOnce("destination", "Zone destination", [&](troomrec& record) {
        record.zones[slot].destroom = room;
        record.zones[slot].destpath = Chosen(destpath_);
    });
}

void RoomEditor::ChooseDestinationPath() {
    int slot = gesture_.zone;
    if (slot < 0 || !draft_.zones[slot].used) return;
    ChangeAtOnce("destination", "Zone destination",
                 [&](troomrec& record) { record.zones[slot].destpath = Chosen(destpath_); });
}

void RoomEditor::AddObject() {
    if (slot_ < 0 || pressed_) return;
    std::optional<std::string> name = dialogs_.picker->Choose();
    // No chosen name places nothing.
    if (!name) return;
    Project& project = document_.project();
    troomrec room = project.rooms[slot_];
    int slot = FirstFreeObject(room);
    int found = -1;
    for (int i = 0; i < static_cast<int>(project.objects.stored()) && found < 0; ++i)
        if (!project.objects[i].name.empty() && project.objects[i].name == *name) found = i;
    // Nothing changes when the room has no free slot or no object has the chosen name.
    if (slot < 0 || found < 0) return;
    tobjrec object = project.objects[found];
    // The placement starts from the object's hotspot values and size 100, keeping the slot's
    // reserved value.
    room.objects[slot] = {*name, object.hotspotx, object.hotspoty, room.objects[slot].reserved,
                          100};
    ApplyPerspective(room, project.prefs.mainchar);
    auto group = std::make_unique<ChangeGroupCommand>("Place object");
    // A character whose sprite differs from its walkleft picture also gets walkleft as its sprite,
    // in the same undo step as the placement.
    if (object.kind == "character" && object.sprite != object.walkleft) {
        object.sprite = object.walkleft;
        group->Add(RecordChange(project, ObjectRef(found), object));
    }
    group->Add(RecordChange(project, RoomRef(slot_), room));
    // Set before the push so the new slot is the current object when the editor next refreshes.
    gesture_.object = slot;
    try {
        document_.Push(std::move(group));
    } catch (const std::exception& error) {
        QMessageBox::critical(this, Caption(), QString::fromUtf8(error.what()));
    }
    ShowTab(RoomTab::Objects);
}

void RoomEditor::RemoveObject() {
    int slot = gesture_.object;
    if (slot < 0 || pressed_) return;
    // The draft restarts from the stored record, so nothing uncommitted rides along with the
    // removal.
    draft_ = document_.project().rooms[slot_];
    draft_.objects[slot].objname.clear();
    Commit("Remove object");
}

void RoomEditor::AddZone() {
    if (slot_ < 0 || pressed_) return;
    std::optional<ZoneTemplate> shape = FindZoneTemplate(S(template_->currentText()));
    // A template name that is not found starts the add_zone gesture, which then waits for a press
    // in the view.
    if (!shape) {
        LeaveTest();
        gesture_.name = "add_zone";
        return;
    }
    draft_ = document_.project().rooms[slot_];
    int zone = AddTemplateZone(draft_, *shape);
    // A negative zone commits nothing.
    if (zone < 0) return;
    gesture_.zone = zone;
    Commit("Add zone");
}

void RoomEditor::RemoveZone() {
    int slot = gesture_.zone;
    if (slot < 0 || pressed_) return;
    draft_ = document_.project().rooms[slot_];
    // A zone is removed by clearing used, a path by emptying its name and an object by emptying
    // objname.
    draft_.zones[slot].used = false;
    Commit("Remove zone");
}

void RoomEditor::AddPath() {
    if (slot_ < 0 || pressed_) return;
    LeaveTest();
    gesture_.name = "add_path";
}

void RoomEditor::RemovePath() {
    int slot = gesture_.path;
    if (slot < 0 || pressed_) return;
    draft_ = document_.project().rooms[slot_];
    draft_.paths[slot].name.clear();
    // The path selection is cleared because its slot is now empty.
    gesture_.path = -1;
    Commit("Remove path");
}

void RoomEditor::Accept() {
    if (slot_ < 0) return;
    const Project& project = document_.project();
    const troomrec& current = project.rooms[slot_];
    const RoomForm form = Form();
    // The rename is checked only when the author edited the name field and it differs from the
    // record.
    if (edits_.Touched(&RoomForm::name, form) && form.name != current.name) {
        std::optional<std::string> problem = RenameProblem(project, Table::Rooms, slot_, form.name);
        if (problem) {
            QMessageBox::critical(this, Caption(), Q(*problem));
            return;
        }
    }
    // The room takes from the form the fields that differ from what was shown, and every other
    // field from the current record.
    const troomrec room = StoreChangedFields(StoreRoomForm(current, edits_.shown()),
                                             StoreRoomForm(current, form), current);
    const std::string& name = room.name;
    // A renamed room goes through RenameItem with the room change included. If that returns false,
    // the editor stays open.
    if (name != current.name) {
        ChangedRecords edits;
        edits.rooms.emplace(slot_, room);
        if (!RenameItem(this, document_, {RenameKind::Room, current.name, name, slot_},
                        std::move(edits), Q("Room editor of " + current.name)))
            return;
    } else if (room != current) {
        try {
            auto group = std::make_unique<ChangeGroupCommand>(Q("Room editor of " + name));
            group->Add(RecordChange(project, RoomRef(slot_), room));
            document_.Push(std::move(group));
        } catch (const std::exception& error) {
            QMessageBox::critical(this, Caption(), QString::fromUtf8(error.what()));
            return;
        }
    }
    // With slot_ at -1, any later Refresh returns before reading the record.
    slot_ = -1;
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    frame ? frame->close() : close();
}

}  // namespace ondrel::editor
