// The room editor's tabs and its "View" column, with the controls' connections.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dialogs/rename_question.h"
#include "window_kit/ok_cancel_keys.h"
#include "room/destination_preview.h"
#include "room/form_controls.h"
#include "room/room_editor.h"

namespace ondrel::editor {
using namespace form;

// The tabs take the width less 155 pixels and the "View" column the last 150, so that the
// controls of every tab fit the narrowest window, 640 pixels, without scrolling.
QLayout* RoomEditor::BuildLower() {
    auto* lower = new QHBoxLayout;
    lower->setContentsMargins(0, 0, 0, 1);
    lower->setSpacing(5);
    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    tabs_ = new QTabWidget;
    tabs_->setObjectName("tabs");
    // A one-pixel minimum lets the tabs shrink below the size of their contents.
    tabs_->setMinimumSize(1, 1);
    tabs_->setDocumentMode(true);
    BuildObjectsTab(tabs_);
    BuildZonesTab(tabs_);
    BuildPathsTab(tabs_);
    BuildPropertiesTab(tabs_);
    BuildResourcesTab(tabs_);
    // Stretch 1 gives the tabs all the height the label row below does not take.
    left->addWidget(tabs_, 1);
    auto* labels = new QHBoxLayout;
    labels->setContentsMargins(4, 0, 4, 0);
    gesturelabel_ = new QLabel;
    gesturelabel_->setObjectName("gesturelabel");
    slotlabel_ = new QLabel;
    slotlabel_->setObjectName("slotlabel");
    labels->addWidget(gesturelabel_);
    labels->addStretch();
    // The two labels sit under the tabs, pushed to opposite ends by the stretch between them.
    labels->addWidget(slotlabel_);
    left->addLayout(labels);
    // Stretch 1 against the fixed 150-pixel view column gives the tabs every spare pixel of width.
    lower->addLayout(left, 1);
    lower->addWidget(BuildViewSwitches());
    return lower;
}

// Like every tab builder here, creates the widgets, places them on a grid and then connects them;
// the handlers act on whichever item gesture_ selects when they run.
void RoomEditor::BuildObjectsTab(QTabWidget* tabs) {
    auto* page = new QWidget;
    auto* grid = PageGrid(page);
    objects_ = new QListWidget;
    objects_->setObjectName("objects");
    objects_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The list spans the four rows of fields and buttons beside it.
    grid->addWidget(objects_, 0, 0, 4, 1);
    objectx_ = NumberBox("objectx");
    objecty_ = NumberBox("objecty");
    // Size is a percentage from 1 to 999, with the "%" label placed beside it.
    objectsize_ = NumberBox("objectsize", 1, 999);
    grid->addWidget(new QLabel("X :"), 0, 1);
    grid->addWidget(objectx_, 0, 2);
    grid->addWidget(new QLabel("Y :"), 1, 1);
    grid->addWidget(objecty_, 1, 2);
    grid->addWidget(new QLabel("Size :"), 2, 1);
    grid->addWidget(objectsize_, 2, 2);
    grid->addWidget(new QLabel("%"), 2, 3);
    auto* add = Button("Add", "addobject");
    auto* remove = Button("Remove", "removeobject");
    grid->addWidget(add, 3, 1);
    grid->addWidget(remove, 3, 2);
    tabs->addTab(Scrolled(page), "Objects");

    connect(add, &QPushButton::clicked, this, &RoomEditor::AddObject);
    connect(remove, &QPushButton::clicked, this, &RoomEditor::RemoveObject);
    connect(objects_, &QListWidget::currentRowChanged, this,
            [this](int row) { SelectObject(SlotOf(objects_, row)); });
    // The menu lives on the stack and exec blocks until it closes; the position arrives in list
    // coordinates and is mapped to the screen.
    connect(objects_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu;
        menu.addAction("Add", this, &RoomEditor::AddObject);
        menu.addAction("Remove", this, &RoomEditor::RemoveObject);
        menu.exec(objects_->mapToGlobal(at));
    });
    // Connects one spin box to one int field of the object record through a member pointer, so x,
    // y and size share a single handler.
    auto field = [this](QSpinBox* box, const char* key, int troomobjrec::*member) {
        connect(box, &QSpinBox::valueChanged, this, [this, key, member](int value) {
            // The slot is read when the value changes, not when connecting, so the boxes always
            // edit the object selected at that moment; a slot whose objname is empty holds no
            // object and is left alone.
            int slot = gesture_.object;
            if (slot < 0 || draft_.objects[slot].objname.empty()) return;
            ChangeAtOnce(key, "Object position",
                         [&](troomrec& room) { room.objects[slot].*member = value; });
        });
    };
    field(objectx_, "x", &troomobjrec::x);
    field(objecty_, "y", &troomobjrec::y);
    field(objectsize_, "size", &troomobjrec::size);
}

void RoomEditor::BuildZonesTab(QTabWidget* tabs) {
    auto* page = new QWidget;
    auto* grid = PageGrid(page);
    zones_ = new QListWidget;
    zones_->setObjectName("zones");
    zones_->setMaximumWidth(100);
    zones_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The list spans seven rows: five labelled fields, the Fade box and the button row.
    grid->addWidget(zones_, 0, 0, 7, 1);
    zonecaption_ = TextBox("zonecaption");
    destx_ = NumberBox("destx");
    desty_ = NumberBox("desty");
    zonecursor_ = Choice("zonecursor");
    template_ = Choice("template", {"Custom", "Std left", "Std right"});
    fade_ = new QCheckBox("Fade");
    fade_->setObjectName("fade");
    const std::pair<const char*, QWidget*> rows[] = {{"Caption :", zonecaption_},
                                                     {"Destination X :", destx_},
                                                     {"Destination Y :", desty_},
                                                     {"Cursor :", zonecursor_},
                                                     {"Template :", template_}};
    // Labels go in column 1 and controls in column 2, one row each, so row is 5 after the loop.
    int row = 0;
    for (const auto& [caption, control] : rows) {
        grid->addWidget(new QLabel(caption), row, 1);
        grid->addWidget(control, row++, 2);
    }
    // Fade takes row 5 across both columns, and row becomes 6 for the buttons.
    grid->addWidget(fade_, row++, 1, 1, 2);
    auto* add = Button("Add", "addzone");
    auto* remove = Button("Remove", "removezone");
    grid->addWidget(add, row, 1);
    grid->addWidget(remove, row, 2);
    auto* destination = new QGroupBox("Destination");
    auto* inner = new QGridLayout(destination);
    inner->setContentsMargins(4, 4, 4, 4);
    inner->setSpacing(2);
    destroom_ = Choice("destroom");
    destpath_ = Choice("destpath");
    preview_ = new DestinationPreview(document_.project());
    inner->addWidget(new QLabel("Room :"), 0, 0);
    inner->addWidget(destroom_, 0, 1);
    inner->addWidget(new QLabel("Path :"), 1, 0);
    inner->addWidget(destpath_, 1, 1);
    inner->addWidget(preview_, 2, 0, 1, 2);
    inner->setRowStretch(2, 1);
    // The destination group fills column 3 from row 0 for row + 1 rows, that is all seven rows.
    grid->addWidget(destination, 0, 3, row + 1, 1);
    tabs->addTab(Scrolled(page), "Zones");

    connect(add, &QPushButton::clicked, this, &RoomEditor::AddZone);
    connect(remove, &QPushButton::clicked, this, &RoomEditor::RemoveZone);
    connect(zones_, &QListWidget::currentRowChanged, this,
            [this](int row) { SelectZone(SlotOf(zones_, row)); });
    connect(zones_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu;
        menu.addAction("Add", this, &RoomEditor::AddZone);
        menu.addAction("Remove", this, &RoomEditor::RemoveZone);
        menu.exec(zones_->mapToGlobal(at));
    });
    // Gives the selected zone slot, or -1 when none is selected or the slot is unused, so every
    // zone handler below stops on -1.
    auto zone = [this] {
        int slot = gesture_.zone;
        return slot >= 0 && draft_.zones[slot].used ? slot : -1;
    };
    // textEdited fires only on typing, not when the caption is set from code, so filling the field
    // commits nothing.
    connect(zonecaption_, &QLineEdit::textEdited, this, [this, zone](const QString& text) {
        int slot = zone();
        if (slot < 0) return;
        ChangeAtOnce("zonecaption", "Zone caption",
                     [&](troomrec& room) { room.zones[slot].caption = S(text); });
    });
    connect(destx_, &QSpinBox::valueChanged, this, [this, zone](int value) {
        int slot = zone();
        if (slot < 0) return;
        ChangeAtOnce("destx", "Zone destination",
                     [&](troomrec& room) { room.zones[slot].destx = value; });
    });
    connect(desty_, &QSpinBox::valueChanged, this, [this, zone](int value) {
        int slot = zone();
        if (slot < 0) return;
        ChangeAtOnce("desty", "Zone destination",
                     [&](troomrec& room) { room.zones[slot].desty = value; });
    });
    // activated fires only on a user's choice, so filling the list from code commits nothing.
    connect(zonecursor_, &QComboBox::activated, this, [this, zone] {
        int slot = zone();
        if (slot < 0) return;
        ChangeAtOnce("zonecursor", "Zone cursor",
                     [&](troomrec& room) { room.zones[slot].cursor = Chosen(zonecursor_); });
    });
    // toggled also fires when the box is set from code, so the change is skipped while filling_ is
    // set.
    connect(fade_, &QCheckBox::toggled, this, [this, zone](bool on) {
        int slot = zone();
        if (slot < 0 || filling_) return;
        ChangeAtOnce("fade", "Zone fade", [&](troomrec& room) { room.zones[slot].fade = on; });
    });
    connect(destroom_, &QComboBox::activated, this, &RoomEditor::ChooseDestinationRoom);
    connect(destpath_, &QComboBox::activated, this, &RoomEditor::ChooseDestinationPath);
}

void RoomEditor::BuildPathsTab(QTabWidget* tabs) {
    auto* page = new QWidget;
    auto* grid = PageGrid(page);
    paths_ = new QListWidget;
    paths_->setObjectName("paths");
    paths_->setMaximumWidth(100);
    // The list spans five rows: three of fields, the direction row and the buttons.
    grid->addWidget(paths_, 0, 0, 5, 1);
    pathname_ = TextBox("pathname");
    startx_ = NumberBox("startx");
    starty_ = NumberBox("starty");
    endx_ = NumberBox("endx");
    endy_ = NumberBox("endy");
    direction_ = Choice("direction", {"<nochange>", "<left>", "<right>", "<up>", "<down>"});
    grid->addWidget(new QLabel("Name :"), 0, 1);
    grid->addWidget(pathname_, 0, 2, 1, 3);
    grid->addWidget(new QLabel("Start X :"), 1, 1);
    grid->addWidget(startx_, 1, 2);
    grid->addWidget(new QLabel("Start Y :"), 1, 3);
    grid->addWidget(starty_, 1, 4);
    grid->addWidget(new QLabel("End X :"), 2, 1);
    grid->addWidget(endx_, 2, 2);
    grid->addWidget(new QLabel("End Y :"), 2, 3);
    grid->addWidget(endy_, 2, 4);
    grid->addWidget(new QLabel("Destination direction : "), 3, 1, 1, 2);
    grid->addWidget(direction_, 3, 3, 1, 2);
    auto* add = Button("Add", "addpath");
    auto* remove = Button("Remove", "removepath");
    grid->addWidget(add, 4, 1, 1, 2);
    grid->addWidget(remove, 4, 3, 1, 2);
    tabs->addTab(Scrolled(page), "Paths");

    connect(add, &QPushButton::clicked, this, &RoomEditor::AddPath);
    connect(remove, &QPushButton::clicked, this, &RoomEditor::RemovePath);
    connect(paths_, &QListWidget::currentRowChanged, this,
            [this](int row) { SelectPath(SlotOf(paths_, row)); });
    // Gives the selected path slot, or -1 when none is selected or its name is empty, the mark of
    // an unused slot.
    auto path = [this] {
        int slot = gesture_.path;
        return slot >= 0 && !draft_.paths[slot].name.empty() ? slot : -1;
    };
    // A finished name renames the path, and with it the zones and scripts that lead to it.
    connect(pathname_, &QLineEdit::editingFinished, this, [this, path] {
        int slot = path();
        // Asked once per edit: the question takes the focus, which finishes the edit again.
        if (slot < 0 || !pathname_->isModified()) return;
        pathname_->setModified(false);
        const std::string name = S(pathname_->text());
        // The old name is read from the saved record, not the draft, since that is the name
        // RenameItem looks for.
        const std::string old = document_.project().rooms[slot_].paths[slot].name;
        // An empty name would empty the slot and lose the path.
        if (name.empty() || name == old) return;
        // When RenameItem reports false, the field goes back to the stored name.
        if (!RenameItem(this, document_, {RenameKind::Path, old, name, slot_, slot}, {},
                        "Path name"))
            ShowText(pathname_, old);
    });
    connect(direction_, &QComboBox::activated, this, [this, path] {
        int slot = path();
        if (slot < 0) return;
        ChangeAtOnce("direction", "Path direction", [&](troomrec& room) {
            // The chosen text is stored as shown, angle brackets included.
            room.paths[slot].direction = S(direction_->currentText());
        });
    });
}

void RoomEditor::BuildPropertiesTab(QTabWidget* tabs) {
    auto* page = new QWidget;
    auto* grid = PageGrid(page);
    roomname_ = TextBox("roomname");
    roomcaption_ = TextBox("roomcaption");
    weather_ = Choice("weather", {"Normal", "Rain"});
    background_box_ = Choice("background");
    walkmask_ = Choice("walkmask");
    music_ = Choice("music");
    const std::pair<const char*, QWidget*> rows[] = {
        {"Name :", roomname_},      {"Caption :", roomcaption_},
        {"Weather :", weather_},    {"Background :", background_box_},
        {"Walk mask :", walkmask_}, {"Music :", music_}};
    // Six rows, 0 to 5, so row is 6 after the loop and places the room type box.
    int row = 0;
    for (const auto& [caption, control] : rows) {
        grid->addWidget(new QLabel(caption), row, 0);
        grid->addWidget(control, row++, 1);
    }
    auto* perspective = new QGroupBox("Perspective");
    auto* inner = new QGridLayout(perspective);
    inner->setContentsMargins(4, 2, 4, 2);
    inner->setSpacing(1);
    miny_ = NumberBox("miny");
    minsize_ = NumberBox("minsize");
    maxy_ = NumberBox("maxy");
    maxsize_ = NumberBox("maxsize");
    auto* pickmin = Button("^", "pickminy");
    auto* pickmax = Button("^", "pickmaxy");
    pickmin->setToolTip("Pick Hero min Y in the room");
    pickmax->setToolTip("Pick Hero max Y in the room");
    auto* test = Button("Test", "test");
    // Narrow buttons: the three columns fit the narrowest window.
    for (QPushButton* button : {pickmin, pickmax, test})
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) + 16);
    const std::pair<const char*, QSpinBox*> limits[] = {{"Hero min Y", miny_},
                                                        {"Hero min size", minsize_},
                                                        {"Hero max Y", maxy_},
                                                        {"Hero max size", maxsize_}};
    int line = 0;
    for (const auto& [caption, box] : limits) {
        box->setMaximumWidth(70);
        inner->addWidget(new QLabel(caption), line, 0);
        inner->addWidget(box, line++, 1);
    }
    inner->addWidget(pickmin, 0, 2);
    inner->addWidget(pickmax, 2, 2);
    inner->addWidget(test, 3, 2);
    // The group spans rows 0 to 4 of column 2, leaving row 5 for the "Show mouse cursor" box.
    grid->addWidget(perspective, 0, 2, 5, 1, Qt::AlignTop);
    showcursor_ = new QCheckBox("Show mouse cursor");
    showcursor_->setObjectName("showcursor");
    grid->addWidget(showcursor_, 5, 2);
    auto* type = new QGroupBox("Room type");
    auto* typelayout = new QGridLayout(type);
    typelayout->setContentsMargins(4, 0, 4, 0);
    typelayout->setVerticalSpacing(0);
    typelayout->setHorizontalSpacing(8);
    gameroom_ = new QRadioButton("Game room with main char.");
    gameroom_->setObjectName("gameroom");
    menuroom_ = new QRadioButton("Menu or intro");
    menuroom_->setObjectName("menuroom");
    auto* warning = new QLabel("!");
    warning->setStyleSheet("color: red; font-weight: bold");
    typelayout->addWidget(gameroom_, 0, 0);
    typelayout->addWidget(menuroom_, 1, 0);
    typelayout->addWidget(warning, 0, 1, 2, 1);
    typelayout->addWidget(new QLabel("Notice :      Set these settings\ncarefully."), 0, 2, 2, 1);
    typelayout->setColumnStretch(2, 1);
    // Row 6, under all six field rows, across three columns; the stretch on row 7 keeps everything
    // above at the top.
    grid->addWidget(type, row, 0, 1, 3);
    grid->setRowStretch(row + 1, 1);
    tabs->addTab(Scrolled(page), "Properties");

    connect(roomcaption_, &QLineEdit::textEdited, this, [this](const QString& text) {
        ChangeAtOnce("caption", "Room caption", [&](troomrec& room) { room.caption = S(text); });
    });
    // Connects a picture combo to a string field of the room through a member pointer; the stored
    // value is the choice as Chosen reads it.
    auto picture = [this](QComboBox* box, const char* key, const char* text,
                          std::string troomrec::*member) {
        connect(box, &QComboBox::activated, this, [this, box, key, text, member] {
            ChangeAtOnce(key, text, [&](troomrec& room) { room.*member = Chosen(box); });
        });
    };
    picture(background_box_, "background", "Room background", &troomrec::background);
    picture(walkmask_, "walkmask", "Room walk mask", &troomrec::walkmask);
    // The same pattern for the four perspective boxes and their int32_t fields.
    auto number = [this](QSpinBox* box, const char* key, const char* text,
                         int32_t troomrec::*member) {
        connect(box, &QSpinBox::valueChanged, this, [this, key, text, member](int value) {
            ChangeAtOnce(key, text, [&](troomrec& room) { room.*member = value; });
        });
    };
    number(miny_, "miny", "Hero min Y", &troomrec::miny);
    number(minsize_, "minsize", "Hero min size", &troomrec::minsize);
    number(maxy_, "maxy", "Hero max Y", &troomrec::maxy);
    number(maxsize_, "maxsize", "Hero max size", &troomrec::maxsize);
    // Each pick button only starts a gesture; the next press and drag in the view carry it out.
    connect(pickmin, &QPushButton::clicked, this, [this] { StartPick("point_miny"); });
    connect(pickmax, &QPushButton::clicked, this, [this] { StartPick("point_maxy"); });
    connect(test, &QPushButton::clicked, this, &RoomEditor::StartTest);
}

void RoomEditor::BuildResourcesTab(QTabWidget* tabs) {
    auto* page = new QWidget;
    auto* grid = PageGrid(page);
    resources_ = new QListWidget;
    resources_->setObjectName("resources");
    // Extended selection lets Delete remove several files at once.
    resources_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->addWidget(resources_, 0, 0, 3, 1);
    resourcename_ = new QLineEdit;
    resourcename_->setObjectName("resourcename");
    auto* rename = Button("OK", "renameresource");
    auto* add = Button("Add", "addresource");
    auto* remove = Button("Delete", "deleteresource");
    grid->addWidget(new QLabel("Name : "), 0, 1);
    grid->addWidget(resourcename_, 0, 2);
    grid->addWidget(rename, 0, 3);
    grid->addWidget(add, 1, 1);
    grid->addWidget(remove, 1, 2);
    tabs->addTab(Scrolled(page), "Resources");

    // A click copies the file name into the name box, where it can be edited and applied with OK.
    connect(resources_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { resourcename_->setText(item->text()); });
    // A double-click goes to OpenResource, which opens picture sets and ignores other files.
    connect(resources_, &QListWidget::itemDoubleClicked, this, &RoomEditor::OpenResource);
    connect(rename, &QPushButton::clicked, this, &RoomEditor::RenameResource);
    connect(add, &QPushButton::clicked, this, &RoomEditor::AddResource);
    connect(remove, &QPushButton::clicked, this, &RoomEditor::DeleteResources);
}

QWidget* RoomEditor::BuildViewSwitches() {
    auto* column = new QWidget;
    column->setFixedWidth(150);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* group = new QGroupBox("View");
    group->setObjectName("view");
    auto* inner = new QVBoxLayout(group);
    inner->setSpacing(0);
    // Makes one checked switch whose toggle rebuilds show_ from all five boxes, whichever one
    // changed.
    auto check = [&](const char* caption, const char* name) {
        auto* box = new QCheckBox(caption);
        box->setObjectName(name);
        // Checked before connecting, so no toggled handler runs while the later boxes are still
        // unassigned.
        box->setChecked(true);
        inner->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this] {
            show_ = {showobjects_->isChecked(), showgizmo_->isChecked(), showzones_->isChecked(),
                     showpaths_->isChecked(), showclips_->isChecked()};
            // Gizmo is disabled while objects are hidden.
            showgizmo_->setEnabled(show_.objects);
            Redraw();
        });
        return box;
    };
    showobjects_ = check("Objects", "showobjects");
    showgizmo_ = check("Gizmo", "showgizmo");
    showzones_ = check("Zones", "showzones");
    showpaths_ = check("Paths", "showpaths");
    showclips_ = check("Clips", "showclips");
    layout->addWidget(group);
    layout->addStretch();
    auto* ok = Button("OK", "ok");
    auto* cancel = Button("Cancel", "cancel");
    layout->addWidget(ok);
    layout->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &RoomEditor::Accept);
    BindOkCancelKeys(this, ok, cancel);
    connect(cancel, &QPushButton::clicked, this, [this] {
        // Inside an MDI area the editor closes its frame; standing alone it closes itself.
        auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
        frame ? frame->close() : close();
    });
    return column;
}

}  // namespace ondrel::editor
