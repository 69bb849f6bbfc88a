#pragma once

// "Room editor": one room's objects, zones, paths, properties and folder, with the room view on
// top. Every change is a command on the project's undo stack: a drag in the view is pushed at
// its release, a picked perspective limit as the pointer moves, typing in a box merges into one
// step per box, also while a gesture waits for its press. OK stores those of the name, music,
// weather, room type and cursor switch that the author changed, as one step.

#include <QImage>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "commands/project_document.h"
#include "dialogs/editor_dialogs.h"
#include "project/room_gestures.h"
#include "room/room_form_rules.h"
#include "room/room_painter.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace ondrel::editor {

class DestinationPreview;
class RoomView;

class RoomEditor : public QWidget {
    Q_OBJECT

  public:
    RoomEditor(ProjectDocument& document, EditorDialogs& dialogs, std::string programfolder,
               const std::string& name, QWidget* parent = nullptr);
    ~RoomEditor() override;

    int slot() const { return slot_; }
    const RoomGesture& gesture() const { return gesture_; }
    // The room as the view shows it: the record, or during a gesture the record as it changes.
    const troomrec& shown() const { return draft_; }
    RoomView* view() const { return view_; }

  private:
    // The tabs with the gesture and slot labels under them, the "View" column at the right.
    QLayout* BuildLower();
    void BuildObjectsTab(QTabWidget* tabs);
    void BuildZonesTab(QTabWidget* tabs);
    void BuildPathsTab(QTabWidget* tabs);
    void BuildPropertiesTab(QTabWidget* tabs);
    void BuildResourcesTab(QTabWidget* tabs);
    QWidget* BuildViewSwitches();

    void Open();
    void Refresh();
    void RefreshLists();
    // `opening`: every field shows the record, else those the author has not touched.
    void RefreshFields(bool opening);
    RoomForm Form() const;
    void RefreshResources();
    void LoadPictures();
    void Redraw();
    void SizeToView();

    // Pushes the draft as one step; false when it failed (the message was shown).
    bool Commit(const QString& text, const QString& mergekey = QString());
    // Changes the record through `change` and pushes it, merged per field and window.
    template <class F>
    void ChangeAtOnce(const QString& field, const QString& text, F change) {
        if (filling_ || slot_ < 0 || pressed_) return;
        draft_ = document_.project().rooms[slot_];
        change(draft_);
        Commit(text, QString("room%1/%2/%3").arg(slot_).arg(field).arg(quintptr(this)));
    }

    void Press(QPoint at);
    void Move(QPoint at);
    void Release();
    void UpdatePointerShape(QPoint at);
    bool HitObject(int slot, QPoint at, bool strict) const;

    void SelectObject(int slot);
    void SelectZone(int slot);
    void SelectPath(int slot);
    void ShowTab(RoomTab tab);
    void ShowObjectFields();
    void ShowZoneFields();
    void ShowPathFields();
    void FillDestinationPaths(const std::string& room);

    void AddObject();
    void RemoveObject();
    void AddZone();
    void RemoveZone();
    void AddPath();
    void RemovePath();
    void StartPick(const char* gesture);
    void StorePick();
    void LeaveTest();
    void StartTest();
    void EndTest();
    void ChooseDestinationRoom();
    void ChooseDestinationPath();
    void AddResource();
    void OpenResource();
    void RenameResource();
    void DeleteResources();
    void Accept();
    std::string Folder() const;
    QString Caption() const;

    ProjectDocument& document_;
    EditorDialogs& dialogs_;
    std::string programfolder_;
    int slot_ = -1;
    troomrec draft_;  // what the view shows
    FormEdits<RoomForm> edits_;
    bool opened_ = false;
    RoomGesture gesture_;
    std::string startedgesture_;  // the gesture in force when the press came
    bool pressed_ = false;
    bool filling_ = false;  // controls are being set from the record
    QPoint pointer_;
    troomobjrec testfigure_;  // the main character while "Test" runs
    SlotPicture testpicture_;
    int picks_ = 0;  // counts pick gestures: each is one step of undo

    std::vector<std::string> deletedpictures_;  // still listed under "Background :", "Walk mask :"
    std::array<SlotPicture, 30> pictures_;
    std::array<std::string, 30> picturekeys_;
    QImage background_;
    std::string backgroundkey_;
    QImage frame_;
    ViewSwitches show_;

    RoomView* view_;
    QTabWidget* tabs_;
    QListWidget* objects_;
    QSpinBox *objectx_, *objecty_, *objectsize_;
    QListWidget* zones_;
    QLineEdit* zonecaption_;
    QSpinBox *destx_, *desty_;
    QComboBox *zonecursor_, *template_, *destroom_, *destpath_;
    QCheckBox* fade_;
    DestinationPreview* preview_;
    QListWidget* paths_;
    QLineEdit* pathname_;
    QSpinBox *startx_, *starty_, *endx_, *endy_;
    QComboBox* direction_;
    QLineEdit *roomname_, *roomcaption_;
    QComboBox *weather_, *background_box_, *walkmask_, *music_;
    QSpinBox *miny_, *minsize_, *maxy_, *maxsize_;
    QRadioButton *gameroom_, *menuroom_;
    QCheckBox* showcursor_;
    QListWidget* resources_;
    QLineEdit* resourcename_;
    QCheckBox *showobjects_, *showgizmo_, *showzones_, *showpaths_, *showclips_;
    QLabel *gesturelabel_, *slotlabel_;
};

}  // namespace ondrel::editor
