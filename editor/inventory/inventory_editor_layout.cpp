/*
 * Builds the editor's three tabs (cells, panel properties, panel objects) and connects each
 * control to an editor method, filling in the widget members such as cellx_, objects_ and
 * showstats_ that the other methods read. Every number box comes from Field, so all of them share
 * one range and width. Each property box is stored in bindings_ as the box plus a pointer to a
 * tinvrec member. A single loop then connects them, so that a change copies the document's record,
 * writes that one member and pushes it as an undo step named by the binding's text.
 */
#include "inventory/inventory_editor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

// The inventory editor's three tabs and their controls.

namespace ondrel::editor {

namespace {

// Bounds every box to -99999..99999, which leaves room for positions on either side of the screen;
// QSpinBox keeps the value inside this range.
constexpr int kFieldLimit = 99999;

}  // namespace

// The object name lets code and tests find the box; it has no parent until the layout that
// receives it takes it.
QSpinBox* InventoryEditor::Field(const char* name) {
    auto* box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(-kFieldLimit, kFieldLimit);
    // The controls share 230 pixels below the preview: plain boxes, stepped by arrow keys.
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // A fixed width stops the grid columns from stretching the boxes when the tab is wider.
    box->setFixedWidth(52);
    return box;
}

// Add and Remove sit on the left and the selected cell's position, size and object on the right.
// The right-hand group is kept in cellfields_ so it can be handled as one widget.
QWidget* InventoryEditor::ShellsTab() {
    auto* tab = new QWidget;
    addcell_ = new QPushButton("Add");
    addcell_->setObjectName("addCell");
    addcell_->setCheckable(true);
    removecell_ = new QPushButton("Remove");
    removecell_->setObjectName("removeCell");
    cellx_ = Field("cellX");
    celly_ = Field("cellY");
    cellwidth_ = Field("cellWidth");
    cellheight_ = Field("cellHeight");
    cellobject_ = new QLineEdit;
    cellobject_->setObjectName("cellObject");
    // Read-only, so the cell's object is changed only through the browse and clear buttons.
    cellobject_->setReadOnly(true);
    auto* browse = new QPushButton("...");
    browse->setObjectName("cellObjectBrowse");
    auto* clear = new QPushButton("Clear");
    clear->setObjectName("cellObjectClear");

    cellfields_ = new QWidget;
    auto* fields = new QGridLayout(cellfields_);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->addWidget(new QLabel("X :"), 0, 0);
    fields->addWidget(cellx_, 0, 1);
    fields->addWidget(new QLabel("Y :"), 0, 2);
    fields->addWidget(celly_, 0, 3);
    fields->addWidget(new QLabel("Width :"), 1, 0);
    fields->addWidget(cellwidth_, 1, 1);
    fields->addWidget(new QLabel("Height :"), 1, 2);
    fields->addWidget(cellheight_, 1, 3);
    auto* objectrow = new QHBoxLayout;
    objectrow->addWidget(new QLabel("Object :"));
    objectrow->addWidget(cellobject_, 1);
    objectrow->addWidget(browse);
    objectrow->addWidget(clear);
    fields->addLayout(objectrow, 2, 0, 1, 4);
    // Stretching the empty fifth column keeps the label and box columns at their natural width and
    // gives the spare space to the right.
    fields->setColumnStretch(4, 1);

    auto* side = new QVBoxLayout;
    side->addWidget(addcell_);
    side->addWidget(removecell_);
    side->addStretch();
    auto* layout = new QHBoxLayout(tab);
    layout->addLayout(side);
    layout->addWidget(cellfields_, 1);

    // The button stays pressed while adding: pressing it puts gestures_ into adding mode, where
    // the next press on the preview claims the first unused cell slot; releasing it leaves that
    // mode.
    connect(addcell_, &QPushButton::toggled, this, [this](bool down) {
        if (down)
            gestures_.StartAdding();
        else
            gestures_.StopAdding();
    });
    connect(removecell_, &QPushButton::clicked, this, &InventoryEditor::RemoveCell);
    connect(cellx_, &QSpinBox::valueChanged, this, &InventoryEditor::SetCellLeft);
    connect(celly_, &QSpinBox::valueChanged, this, &InventoryEditor::SetCellTop);
    // SetCellSize takes no argument, so the int from valueChanged is dropped; both boxes are
    // connected to it and it reads both.
    connect(cellwidth_, &QSpinBox::valueChanged, this, &InventoryEditor::SetCellSize);
    connect(cellheight_, &QSpinBox::valueChanged, this, &InventoryEditor::SetCellSize);
    connect(browse, &QPushButton::clicked, this, &InventoryEditor::ChooseCellObject);
    connect(clear, &QPushButton::clicked, this, &InventoryEditor::ClearCellObject);
    return tab;
}

// Positions of the panel, background, caption and statistics. Every coordinate box is registered
// through bind, and its step text is shared by a pair, so X and Y of the panel both make steps
// named "Inventory position", and all eight stats boxes share "Stats position".
QWidget* InventoryEditor::PropertiesTab() {
    auto* tab = new QWidget;
    // Makes a box and records which tinvrec member it edits and the name of its undo step.
    auto bind = [this](const char* name, int32_t tinvrec::*field, const char* text) {
        QSpinBox* box = Field(name);
        bindings_.push_back({box, field, text});
        return box;
    };
    // "X :" and "Y :" side by side in one row of `grid`.
    auto pair = [&](QGridLayout* grid, int row, const char* x, const char* y,
                    int32_t tinvrec::*xfield, int32_t tinvrec::*yfield, const char* text) {
        grid->addWidget(new QLabel("X :"), row, 0);
        grid->addWidget(bind(x, xfield, text), row, 1);
        grid->addWidget(new QLabel("Y :"), row, 2);
        grid->addWidget(bind(y, yfield, text), row, 3);
    };

    auto* inventory = new QGroupBox("Inventory");
    auto* inventorygrid = new QGridLayout(inventory);
    pair(inventorygrid, 0, "invX", "invY", &tinvrec::invx, &tinvrec::invy, "Inventory position");
    auto* sprite = new QPushButton("Sprite");
    sprite->setObjectName("inventorySprite");
    inventorygrid->addWidget(sprite, 1, 0, 1, 4);

    auto* background = new QGroupBox("Background");
    auto* backgroundgrid = new QGridLayout(background);
    pair(backgroundgrid, 0, "viewX", "viewY", &tinvrec::viewx, &tinvrec::viewy,
         "Background position");

    auto* caption = new QGroupBox("Room caption");
    auto* captiongrid = new QGridLayout(caption);
    showcaption_ = new QCheckBox("Show room caption");
    showcaption_->setObjectName("showcaption");
    captiongrid->addWidget(showcaption_, 0, 0, 1, 4);
    pair(captiongrid, 1, "captionX", "captionY", &tinvrec::captionx, &tinvrec::captiony,
         "Room caption position");
    // The empty stretching row pushes the checkbox and caption row to the top of the group.
    captiongrid->setRowStretch(2, 1);

    // One column per statistic, its "X :" above its "Y :".
    auto* stats = new QGroupBox("Stats");
    auto* statsgrid = new QGridLayout(stats);
    showstats_ = new QCheckBox("Show stats");
    showstats_->setObjectName("showstats");
    statsgrid->addWidget(new QLabel("X :"), 1, 0);
    statsgrid->addWidget(new QLabel("Y :"), 2, 0);
    const struct {
        const char *label, *x, *y;
        int32_t tinvrec::*xfield;
        int32_t tinvrec::*yfield;
    } columns[] = {
        {"Health :", "healthX", "healthY", &tinvrec::healthx, &tinvrec::healthy},
        {"Strength :", "strengthX", "strengthY", &tinvrec::strengthx, &tinvrec::strengthy},
        {"Defense :", "defenseX", "defenseY", &tinvrec::defensex, &tinvrec::defensey},
        {"Luck :", "luckX", "luckY", &tinvrec::luckx, &tinvrec::lucky},
    };
    // Column 0 holds the "X :" and "Y :" labels, so the statistics start at column 1; after four
    // of them column is 5, and the checkbox below spans all five columns.
    int column = 1;
    for (const auto& c : columns) {
        statsgrid->addWidget(new QLabel(c.label), 0, column);
        statsgrid->addWidget(bind(c.x, c.xfield, "Stats position"), 1, column);
        statsgrid->addWidget(bind(c.y, c.yfield, "Stats position"), 2, column);
        ++column;
    }
    statsgrid->addWidget(showstats_, 3, 0, 1, column);

    auto* left = new QVBoxLayout;
    left->addWidget(inventory);
    left->addWidget(background);
    // The four group grids get the same tight margins and spacing to fit in the space below the
    // preview.
    for (QGridLayout* grid : {inventorygrid, backgroundgrid, captiongrid, statsgrid}) {
        grid->setContentsMargins(6, 4, 6, 4);
        grid->setSpacing(4);
    }
    auto* layout = new QHBoxLayout(tab);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addLayout(left);
    layout->addWidget(caption);
    layout->addWidget(stats);
    layout->addStretch();

    // Connected only after the tab is built, when bindings_ holds every box; each lambda keeps its
    // own copy of the binding.
    for (const Binding& binding : bindings_) {
        connect(binding.box, &QSpinBox::valueChanged, this, [this, binding](int value) {
            // With filling_ set, values the editor puts into the boxes itself write no step.
            if (filling_) return;
            // Starts from the record stored in the document rather than from loaded_, so the step
            // changes exactly one member of the current record.
            tinvrec after = document_.project().inventory;
            after.*binding.field = value;
            // The merge key comes from the box's object name, for example "invX", so each box has
            // a key of its own.
            Push(after, binding.text, MergeKey(binding.box->objectName()));
        });
    }
    // The checkboxes are not bound: toggling one writes no step and only redraws the preview.
    connect(showcaption_, &QCheckBox::toggled, this, &InventoryEditor::Redraw);
    connect(showstats_, &QCheckBox::toggled, this, &InventoryEditor::Redraw);
    connect(sprite, &QPushButton::clicked, this, &InventoryEditor::EditPanelSprite);
    return tab;
}

// Lists the panel objects, with Add and Remove buttons and the X and Y of the selected one.
QWidget* InventoryEditor::ObjectsTab() {
    auto* tab = new QWidget;
    objects_ = new QListWidget;
    objects_->setObjectName("panelObjects");
    auto* add = new QPushButton("Add");
    add->setObjectName("addObject");
    removeobject_ = new QPushButton("Remove");
    removeobject_->setObjectName("removeObject");
    objectx_ = Field("objectX");
    objecty_ = Field("objectY");
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(removeobject_);
    buttons->addStretch();
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("X :"), 0, 0);
    fields->addWidget(objectx_, 0, 1);
    fields->addWidget(new QLabel("Y :"), 1, 0);
    fields->addWidget(objecty_, 1, 1);
    fields->setRowStretch(2, 1);
    auto* layout = new QHBoxLayout(tab);
    layout->addWidget(objects_, 1);
    layout->addLayout(buttons);
    layout->addLayout(fields);
    layout->addStretch();

    // Only a line the author picks selects a panel object, not the list taking the focus.
    connect(objects_, &QListWidget::itemSelectionChanged, this,
            &InventoryEditor::SelectPanelObject);
    // MovePanelObject takes no argument and reads both boxes, so either box triggers it.
    connect(objectx_, &QSpinBox::valueChanged, this, &InventoryEditor::MovePanelObject);
    connect(objecty_, &QSpinBox::valueChanged, this, &InventoryEditor::MovePanelObject);
    connect(add, &QPushButton::clicked, this, &InventoryEditor::AddObject);
    connect(removeobject_, &QPushButton::clicked, this, &InventoryEditor::RemoveObject);
    return tab;
}

}  // namespace ondrel::editor
