#include "inventory/inventory_editor.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dialogs/object_picker.h"
#include "dialogs/picture_image.h"
#include "dialogs/sprite_editor.h"
#include "inventory/inventory_picture.h"
#include "inventory/inventory_view.h"
#include "ondrel/utf8.h"
#include "text/qt_text.h"

namespace ondrel::editor {

namespace {

constexpr const char* kTitle = "Inventory editor";
constexpr int kFieldLimit = 99999;

QString Q(const std::string& text) {
    return ShownQ(text);
}

Qt::CursorShape CursorOf(PointerShape shape) {
    switch (shape) {
        case PointerShape::SizeNwSe:
            return Qt::SizeFDiagCursor;
        case PointerShape::SizeNeSw:
            return Qt::SizeBDiagCursor;
        case PointerShape::Move:
            return Qt::SizeAllCursor;
        case PointerShape::Arrow:
            break;
    }
    return Qt::ArrowCursor;
}

QString GestureText(ShellGesture gesture) {
    switch (gesture) {
        case ShellGesture::AddShell:
            return "Draw cell";
        case ShellGesture::Holding:
            return "Move cell";
        default:
            return "Resize cell";
    }
}

void SetQuietly(QSpinBox* box, int value) {
    if (box->value() != value) box->setValue(value);
}

}  // namespace

InventoryEditor::InventoryEditor(ProjectDocument& document, SpriteEditor& sprite,
                                 ObjectPicker& picker, QWidget* parent)
    : QDialog(parent), document_(document), sprite_(sprite), picker_(picker) {
    setWindowTitle(kTitle);
    view_ = new InventoryView;
    view_->setObjectName("preview");
    auto* tabs = new QTabWidget;
    tabs->setObjectName("tabs");
    tabs->addTab(ShellsTab(), "Shells");
    tabs->addTab(PropertiesTab(), "Properties");
    tabs->addTab(ObjectsTab(), "Objects");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto* controls = new QVBoxLayout;
    controls->setContentsMargins(6, 4, 6, 6);
    controls->setSpacing(4);
    controls->addWidget(tabs, 1);
    controls->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addLayout(controls, 1);

    connect(view_, &InventoryView::pressed, this, &InventoryEditor::Press);
    connect(view_, &InventoryView::moved, this, &InventoryEditor::MovePointer);
    connect(view_, &InventoryView::released, this, &InventoryEditor::Release);
    connect(buttons, &QDialogButtonBox::accepted, this, &InventoryEditor::Store);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(&document_, &ProjectDocument::changed, this, [this] {
        if (isVisible()) Refresh();
    });
}

QSpinBox* InventoryEditor::Field(const char* name) {
    auto* box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(-kFieldLimit, kFieldLimit);
    // The controls share 230 pixels below the preview: plain boxes, stepped by arrow keys.
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setFixedWidth(52);
    return box;
}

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
    fields->setColumnStretch(4, 1);

    auto* side = new QVBoxLayout;
    side->addWidget(addcell_);
    side->addWidget(removecell_);
    side->addStretch();
    auto* layout = new QHBoxLayout(tab);
    layout->addLayout(side);
    layout->addWidget(cellfields_, 1);

    connect(addcell_, &QPushButton::toggled, this, [this](bool down) {
        if (down)
            gestures_.StartAdding();
        else
            gestures_.StopAdding();
    });
    connect(removecell_, &QPushButton::clicked, this, &InventoryEditor::RemoveCell);
    connect(cellx_, &QSpinBox::valueChanged, this, &InventoryEditor::SetCellLeft);
    connect(celly_, &QSpinBox::valueChanged, this, &InventoryEditor::SetCellTop);
    connect(cellwidth_, &QSpinBox::valueChanged, this, &InventoryEditor::SetCellSize);
    connect(cellheight_, &QSpinBox::valueChanged, this, &InventoryEditor::SetCellSize);
    connect(browse, &QPushButton::clicked, this, &InventoryEditor::ChooseCellObject);
    connect(clear, &QPushButton::clicked, this, &InventoryEditor::ClearCellObject);
    return tab;
}

QWidget* InventoryEditor::PropertiesTab() {
    auto* tab = new QWidget;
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

    for (const Binding& binding : bindings_) {
        connect(binding.box, &QSpinBox::valueChanged, this, [this, binding](int value) {
            if (filling_) return;
            tinvrec after = document_.project().inventory;
            after.*binding.field = value;
            Push(after, binding.text, MergeKey(binding.box->objectName()));
        });
    }
    connect(showcaption_, &QCheckBox::toggled, this, &InventoryEditor::Redraw);
    connect(showstats_, &QCheckBox::toggled, this, &InventoryEditor::Redraw);
    connect(sprite, &QPushButton::clicked, this, &InventoryEditor::EditPanelSprite);
    return tab;
}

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

    connect(objects_, &QListWidget::currentRowChanged, this, &InventoryEditor::SelectPanelObject);
    connect(objectx_, &QSpinBox::valueChanged, this, &InventoryEditor::MovePanelObject);
    connect(objecty_, &QSpinBox::valueChanged, this, &InventoryEditor::MovePanelObject);
    connect(add, &QPushButton::clicked, this, &InventoryEditor::AddObject);
    connect(removeobject_, &QPushButton::clicked, this, &InventoryEditor::RemoveObject);
    return tab;
}

int InventoryEditor::Edit() {
    Open();
    return exec();
}

void InventoryEditor::Open() {
    const Project& project = document_.project();
    const PreviewSize preview = InventoryPreviewSize(project.prefs);
    const PreviewSize dialog = InventoryDialogSize(project.prefs);
    view_->setFixedSize(qMax(1, preview.width), qMax(1, preview.height));
    setFixedSize(qMax(1, dialog.width), qMax(1, dialog.height));
    pictures_.clear();
    panel_ = QImage();
    try {
        PictureSet set = project.package->LoadPictures("inv.dxg");
        if (!set.items.empty()) panel_ = DrawnPicture(set.items.front());
    } catch (const std::exception& e) {
        QMessageBox::warning(parentWidget(), kTitle, Q(e.what()));
    }
    drag_.reset();

    const tinvrec& inv = project.inventory;
    loaded_ = inv;
    filling_ = true;
    for (const Binding& binding : bindings_) SetQuietly(binding.box, inv.*binding.field);
    showcaption_->setChecked(inv.showcaption);
    showstats_->setChecked(inv.showstats);
    filling_ = false;
    SelectCell(FirstCellInUse(inv));
    selectedobject_ = -1;
    ShowPanelObjects();
    Redraw();
}

// The record changed (a step of this dialog, its undo or redo): show what changed since the
// fields were filled, so that a value typed and refused stays in its field.
void InventoryEditor::Refresh() {
    const tinvrec& inv = document_.project().inventory;
    pictures_.clear();
    filling_ = true;
    for (const Binding& binding : bindings_)
        if (inv.*binding.field != loaded_.*binding.field)
            SetQuietly(binding.box, inv.*binding.field);
    filling_ = false;
    const int cell = gestures_.selected();
    if (cell < 0 || !inv.shells[cell].used)
        SelectCell(FirstCellInUse(inv));
    else if (inv.shells[cell] != loaded_.shells[cell])
        ShowCellFields();
    if (inv.objects != loaded_.objects) ShowPanelObjects();
    loaded_ = inv;
    Redraw();
}

void InventoryEditor::SelectCell(int cell) {
    gestures_.Select(cell);
    removecell_->setEnabled(cell >= 0);
    cellfields_->setEnabled(cell >= 0);
    ShowCellFields();
}

void InventoryEditor::ShowCellFields() {
    const int cell = gestures_.selected();
    if (cell < 0) return;
    const tshellrec& shell = Shown().shells[cell];
    filling_ = true;
    SetQuietly(cellx_, shell.left);
    SetQuietly(celly_, shell.top);
    SetQuietly(cellwidth_, CellWidth(shell));
    SetQuietly(cellheight_, CellHeight(shell));
    cellobject_->setText(Q(shell.objname));
    filling_ = false;
}

void InventoryEditor::ShowPanelObjects() {
    const tinvrec& inv = document_.project().inventory;
    filling_ = true;
    objects_->clear();
    if (selectedobject_ >= 0 && inv.objects[selectedobject_].objname.empty()) selectedobject_ = -1;
    for (int i = 0; i < static_cast<int>(inv.objects.size()); ++i) {
        if (inv.objects[i].objname.empty()) continue;
        objects_->addItem(Q(inv.objects[i].objname));
        objects_->item(objects_->count() - 1)
            ->setData(Qt::UserRole, BytesData(inv.objects[i].objname));
        if (i == selectedobject_) objects_->setCurrentRow(objects_->count() - 1);
    }
    if (selectedobject_ >= 0) {
        SetQuietly(objectx_, inv.objects[selectedobject_].x);
        SetQuietly(objecty_, inv.objects[selectedobject_].y);
    }
    removeobject_->setEnabled(selectedobject_ >= 0);
    filling_ = false;
}

const tinvrec& InventoryEditor::Shown() const {
    return drag_ ? *drag_ : document_.project().inventory;
}

QString InventoryEditor::MergeKey(const QString& field) const {
    return QString("inventory/%1/%2").arg(field).arg(reinterpret_cast<quintptr>(this));
}

bool InventoryEditor::Push(const tinvrec& after, const QString& text, const QString& mergekey) {
    try {
        return document_.SetRecord(InventoryRef(), after, text, mergekey);
    } catch (const std::exception& e) {
        QMessageBox::critical(this, kTitle, Q(e.what()));
        return false;
    }
}

QImage InventoryEditor::PictureOf(const std::string& objname, bool inventory) {
    auto key = std::make_pair(objname, inventory);
    auto found = pictures_.find(key);
    if (found != pictures_.end()) return found->second;
    QImage picture;
    const Project& project = document_.project();
    const int slot = FindSlot(project.objects, objname);
    if (slot >= 0) {
        const tobjrec& object = project.objects[slot];
        const std::string& file = inventory ? object.invsprite : object.sprite;
        try {
            if (!file.empty()) {
                PictureSet set = project.package->LoadPictures("objects\\" + objname + "\\" + file);
                if (!set.items.empty()) picture = DrawnPicture(set.items.front());
            }
        } catch (const std::exception&) {
            // A set that cannot be read shows no picture.
        }
    }
    pictures_.emplace(key, picture);
    return picture;
}

void InventoryEditor::Redraw() {
    InventoryScene scene;
    scene.inv = Shown();
    scene.size = InventoryPreviewSize(document_.project().prefs);
    scene.panel = panel_;
    for (int i = 0; i < static_cast<int>(scene.inv.shells.size()); ++i) {
        const tshellrec& cell = scene.inv.shells[i];
        if (cell.used && !cell.objname.empty()) scene.cells[i] = PictureOf(cell.objname, true);
    }
    for (int i = 0; i < static_cast<int>(scene.inv.objects.size()); ++i)
        if (!scene.inv.objects[i].objname.empty())
            scene.objects[i] = PictureOf(scene.inv.objects[i].objname, false);
    scene.selectedcell = gestures_.selected();
    scene.selectedobject = selectedobject_;
    scene.showcaption = showcaption_->isChecked();
    scene.showstats = showstats_->isChecked();
    view_->SetPicture(DrawInventory(scene));
}

void InventoryEditor::Press(QPoint at) {
    const bool adding = gestures_.gesture() == ShellGesture::AddShell;
    tinvrec working = document_.project().inventory;
    gestures_.Press(working, {at.x(), at.y()});
    pressgesture_ = adding ? ShellGesture::AddShell : gestures_.gesture();
    drag_ = working;
    if (addcell_->isChecked() && gestures_.gesture() != ShellGesture::AddShell) {
        const QSignalBlocker quiet(addcell_);
        addcell_->setChecked(false);
    }
    SelectCell(gestures_.selected());
    Redraw();
}

void InventoryEditor::MovePointer(QPoint at) {
    const Point p{at.x(), at.y()};
    if (drag_ && gestures_.Move(*drag_, p)) Redraw();
    view_->setCursor(CursorOf(PointerShapeAt(Shown(), p)));
}

void InventoryEditor::Release() {
    if (!drag_) return;
    gestures_.Release(*drag_);
    const tinvrec after = *drag_;
    drag_.reset();
    Push(after, GestureText(pressgesture_));
    ShowCellFields();
    Redraw();
}

void InventoryEditor::SetCellLeft(int x) {
    const int cell = gestures_.selected();
    if (filling_ || cell < 0) return;
    tinvrec after = document_.project().inventory;
    auto moved =
        CellWithLeft(after.shells[cell], x, InventoryPreviewSize(document_.project().prefs));
    if (!moved) return;  // outside the preview: the field shows it, the cell stays
    after.shells[cell] = *moved;
    Push(after, "Cell position", MergeKey(QString("cell%1/x").arg(cell)));
}

void InventoryEditor::SetCellTop(int y) {
    const int cell = gestures_.selected();
    if (filling_ || cell < 0) return;
    tinvrec after = document_.project().inventory;
    auto moved =
        CellWithTop(after.shells[cell], y, InventoryPreviewSize(document_.project().prefs));
    if (!moved) return;
    after.shells[cell] = *moved;
    Push(after, "Cell position", MergeKey(QString("cell%1/y").arg(cell)));
}

void InventoryEditor::SetCellSize() {
    const int cell = gestures_.selected();
    if (filling_ || cell < 0) return;
    tinvrec after = document_.project().inventory;
    after.shells[cell] =
        CellWithSize(after.shells[cell], cellwidth_->value(), cellheight_->value());
    Push(after, "Cell size", MergeKey(QString("cell%1/size").arg(cell)));
}

void InventoryEditor::ChooseCellObject() {
    const int cell = gestures_.selected();
    if (cell < 0) return;
    std::optional<std::string> name = picker_.Choose();
    if (!name) return;
    tinvrec after = document_.project().inventory;
    after.shells[cell].objname = std::string(CutText(*name, kNameLen));
    cellobject_->setText(Q(after.shells[cell].objname));
    Push(after, "Cell object");
}

void InventoryEditor::ClearCellObject() {
    const int cell = gestures_.selected();
    if (cell < 0) return;
    tinvrec after = document_.project().inventory;
    after.shells[cell].objname.clear();
    cellobject_->clear();
    Push(after, "Cell object");
}

void InventoryEditor::RemoveCell() {
    const int cell = gestures_.selected();
    if (cell < 0) return;
    tinvrec after = document_.project().inventory;
    after.shells[cell].used = false;
    Push(after, "Remove cell");  // the refresh selects the first cell left
}

void InventoryEditor::SelectPanelObject(int row) {
    if (filling_ || row < 0) return;
    const tinvrec& inv = document_.project().inventory;
    selectedobject_ = PanelObjectSlot(inv, BytesOf(objects_->item(row)->data(Qt::UserRole)));
    filling_ = true;
    if (selectedobject_ >= 0) {
        SetQuietly(objectx_, inv.objects[selectedobject_].x);
        SetQuietly(objecty_, inv.objects[selectedobject_].y);
    }
    filling_ = false;
    removeobject_->setEnabled(selectedobject_ >= 0);
    Redraw();
}

void InventoryEditor::MovePanelObject() {
    if (filling_ || selectedobject_ < 0) return;
    tinvrec after = document_.project().inventory;
    after.objects[selectedobject_].x = objectx_->value();
    after.objects[selectedobject_].y = objecty_->value();
    Push(after, "Panel object position", MergeKey(QString("object%1").arg(selectedobject_)));
}

void InventoryEditor::AddObject() {
    std::optional<std::string> name = picker_.Choose();
    if (!name) return;
    tinvrec after = document_.project().inventory;
    if (AddPanelObject(after, std::string(CutText(*name, kNameLen))) < 0) return;  // all taken
    Push(after, "Add panel object");
}

void InventoryEditor::RemoveObject() {
    if (selectedobject_ < 0) return;
    tinvrec after = document_.project().inventory;
    RemovePanelObject(after, selectedobject_);
    selectedobject_ = -1;
    Push(after, "Remove panel object");
}

void InventoryEditor::EditPanelSprite() {
    sprite_.Edit("inv.dxg");
    Open();
}

void InventoryEditor::Store() {
    tinvrec after = document_.project().inventory;
    after.showcaption = showcaption_->isChecked();
    after.showstats = showstats_->isChecked();
    try {
        document_.SetRecord(InventoryRef(), after, kTitle);
    } catch (const std::exception& e) {
        QMessageBox::critical(this, kTitle, Q(e.what()));
        return;
    }
    accept();
}

}  // namespace ondrel::editor
