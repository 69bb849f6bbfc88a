/*
 * Edits the game's inventory record in a modal dialog: a preview of cells and panel objects drawn
 * over the inv.dxg panel, plus fields for cell and object positions. Each user step copies the
 * project's tinvrec, changes the copy and hands it to ProjectDocument::SetRecord so undo covers
 * it, and the document's changed signal then calls Refresh, which updates the fields from the
 * stored record. While the mouse drags, drag_ holds a working copy that Shown and Redraw use
 * instead of the stored record, and that copy is pushed once on release. filling_ is set while
 * code writes into the fields, so their change handlers do not push back what was just shown.
 */
#include "inventory/inventory_editor.h"

#include <QCheckBox>
#include <QDialogButtonBox>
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

QString Q(const std::string& text) {
    return ShownQ(text);
}

// Arrow falls back to the ordinary arrow cursor.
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

// Gives the undo text for a finished drag; any gesture other than adding or holding is labelled a
// resize.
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
    // Only a visible dialog refreshes; a hidden one is filled again by Open on its next Edit.
    connect(&document_, &ProjectDocument::changed, this, [this] {
        if (isVisible()) Refresh();
    });
}

// Open fills everything from the project before exec runs the modal loop; the return value is
// exec's result.
int InventoryEditor::Edit() {
    Open();
    return exec();
}

void InventoryEditor::Open() {
    const Project& project = document_.project();
    const PreviewSize preview = InventoryPreviewSize(project.prefs);
    const PreviewSize dialog = InventoryDialogSize(project.prefs);
    // qMax keeps both sizes at least 1 pixel even when the prefs give zero or less.
    view_->setFixedSize(qMax(1, preview.width), qMax(1, preview.height));
    setFixedSize(qMax(1, dialog.width), qMax(1, dialog.height));
    // The picture cache is cleared so that sprites edited since the last opening are loaded again.
    pictures_.clear();
    panel_ = QImage();
    try {
        PictureSet set = project.package->LoadPictures("inv.dxg");
        // Only the first picture of the set is used as the panel; an unreadable set gives a
        // warning, and the preview shows no panel.
        if (!set.items.empty()) panel_ = DrawnPicture(set.items.front());
    } catch (const std::exception& e) {
        QMessageBox::warning(parentWidget(), kTitle, Q(e.what()));
    }
    // Any drag left over from before is dropped.
    drag_.reset();

    const tinvrec& inv = project.inventory;
    // loaded_ is the record the fields were filled from, and Refresh compares against it.
    loaded_ = inv;
    filling_ = true;
    for (const Binding& binding : bindings_) SetQuietly(binding.box, inv.*binding.field);
    showcaption_->setChecked(inv.showcaption);
    showstats_->setChecked(inv.showstats);
    filling_ = false;
    SelectCell(FirstCellInUse(inv));
    ShowPanelObjects();  // the panel object selected before stays selected
    Redraw();
}

// The record changed (a step of this dialog, its undo or redo): show what changed since the
// fields were filled, so that a value typed and refused stays in its field.
void InventoryEditor::Refresh() {
    const tinvrec& inv = document_.project().inventory;
    pictures_.clear();
    filling_ = true;
    // Only fields whose stored value changed since loaded_ are written. For example, when a typed
    // x of 500 is pushed but the record keeps 40, inv and loaded_ both hold 40, so the field keeps
    // showing 500.
    for (const Binding& binding : bindings_)
        if (inv.*binding.field != loaded_.*binding.field)
            SetQuietly(binding.box, inv.*binding.field);
    filling_ = false;
    const int cell = gestures_.selected();
    // When no cell is selected, or the selected cell is no longer used (after Remove cell or an
    // undo), the selection moves to the first cell in use.
    if (cell < 0 || !inv.shells[cell].used)
        SelectCell(FirstCellInUse(inv));
    else if (inv.shells[cell] != loaded_.shells[cell])
        ShowCellFields();
    // The object list is rebuilt only when the panel objects changed.
    if (inv.objects != loaded_.objects) ShowPanelObjects();
    // loaded_ is updated only after every comparison above.
    loaded_ = inv;
    Redraw();
}

void InventoryEditor::SelectCell(int cell) {
    gestures_.Select(cell);
    // A negative cell means none is selected: the remove button and cell fields are disabled, and
    // ShowCellFields leaves the fields as they were.
    removecell_->setEnabled(cell >= 0);
    cellfields_->setEnabled(cell >= 0);
    ShowCellFields();
}

void InventoryEditor::ShowCellFields() {
    const int cell = gestures_.selected();
    if (cell < 0) return;
    // Reads through Shown(), so during a drag the fields follow the working copy rather than the
    // stored record.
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
    // A selected slot that has become empty is dropped before the list is built.
    if (selectedobject_ >= 0 && inv.objects[selectedobject_].objname.empty()) selectedobject_ = -1;
    for (int i = 0; i < static_cast<int>(inv.objects.size()); ++i) {
        // Empty slots are skipped, so list rows do not match slot numbers; each row stores its raw
        // name in UserRole, and SelectPanelObject looks the slot up from it.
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

// Built from the field and this dialog's address, for example "inventory/cell2/x/" followed by the
// address, so edits of one field in this dialog share a key that no other field or dialog uses.
QString InventoryEditor::MergeKey(const QString& field) const {
    return QString("inventory/%1/%2").arg(field).arg(reinterpret_cast<quintptr>(this));
}

// Errors are shown here, so callers get only a boolean; the callers in this file ignore it.
bool InventoryEditor::Push(const tinvrec& after, const QString& text, const QString& mergekey) {
    try {
        return document_.SetRecord(InventoryRef(), after, text, mergekey);
    } catch (const std::exception& e) {
        QMessageBox::critical(this, kTitle, Q(e.what()));
        return false;
    }
}

// Pictures are cached by object name and by which sprite is wanted (inventory or world), and
// failures are cached as an empty image, so a missing set is not loaded again on each redraw until
// the cache is cleared.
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
                if (!set.items.empty()) picture = KeyedPicture(set.items.front());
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
        // Used cells that hold an object show its inventory sprite; the panel objects below show
        // their ordinary sprite.
        if (cell.used && !cell.objname.empty()) scene.cells[i] = PictureOf(cell.objname, true);
    }
    for (int i = 0; i < static_cast<int>(scene.inv.objects.size()); ++i)
        if (!scene.inv.objects[i].objname.empty())
            scene.objects[i] = PictureOf(scene.inv.objects[i].objname, false);
    scene.selectedcell = gestures_.selected();
    scene.selectedobject = selectedobject_;
    // The checkbox states are drawn as they currently stand, even before OK writes them into the
    // record.
    scene.showcaption = showcaption_->isChecked();
    scene.showstats = showstats_->isChecked();
    view_->SetPicture(DrawInventory(scene));
}

void InventoryEditor::Press(QPoint at) {
    // Whether adding was armed is read before Press, because Press may change the gesture; a drawn
    // cell then keeps the undo text "Draw cell".
    const bool adding = gestures_.gesture() == ShellGesture::AddShell;
    // Gestures act on a copy; the stored record changes only in Release.
    tinvrec working = document_.project().inventory;
    gestures_.Press(working, {at.x(), at.y()});
    pressgesture_ = adding ? ShellGesture::AddShell : gestures_.gesture();
    drag_ = working;
    // After a press that did not start a new cell, the Add cell toggle is unchecked with its
    // signals blocked, so its own handler does not run.
    if (addcell_->isChecked() && gestures_.gesture() != ShellGesture::AddShell) {
        const QSignalBlocker quiet(addcell_);
        addcell_->setChecked(false);
    }
    SelectCell(gestures_.selected());
    Redraw();
}

void InventoryEditor::MovePointer(QPoint at) {
    const Point p{at.x(), at.y()};
    // Redraws only when the gesture actually moved something; the cursor shape is updated on every
    // move, whether dragging or not.
    if (drag_ && gestures_.Move(*drag_, p)) Redraw();
    view_->setCursor(CursorOf(PointerShapeAt(Shown(), p)));
}

void InventoryEditor::Release() {
    if (!drag_) return;
    gestures_.Release(*drag_);
    // The copy is taken and drag_ cleared before Push, because the changed signal from Push runs
    // Refresh, which must read the stored record through Shown.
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
    // Each cell and each axis gets its own merge key, so x and y edits of one cell, or edits of
    // different cells, are kept apart.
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
    // Width and height are pushed together from both fields, under one key per cell.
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
    // The picked name is cut to kNameLen before it is stored and shown.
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

void InventoryEditor::SelectPanelObject() {
    if (filling_) return;
    const tinvrec& inv = document_.project().inventory;
    const QList<QListWidgetItem*> chosen = objects_->selectedItems();
    // The slot is found from the row's stored raw name, since rows skip empty slots.
    selectedobject_ =
        chosen.isEmpty() ? -1 : PanelObjectSlot(inv, BytesOf(chosen.front()->data(Qt::UserRole)));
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
    // Both coordinates are taken from the fields together under one key per slot.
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
    // The selection is cleared before the push, so the Refresh that follows does not show the
    // fields of the removed slot.
    selectedobject_ = -1;
    Push(after, "Remove panel object");
}

void InventoryEditor::EditPanelSprite() {
    sprite_.Edit("inv.dxg");
    // The dialog is reopened after the sprite editor returns, which reloads the panel picture and
    // refills every field.
    Open();
}

void InventoryEditor::Store() {
    tinvrec after = document_.project().inventory;
    // OK writes the two checkbox states into the record before the dialog is accepted.
    after.showcaption = showcaption_->isChecked();
    after.showstats = showstats_->isChecked();
    try {
        document_.SetRecord(InventoryRef(), after, kTitle);
    } catch (const std::exception& e) {
        QMessageBox::critical(this, kTitle, Q(e.what()));
        // When storing fails, the error is shown and the dialog stays open.
        return;
    }
    accept();
}

}  // namespace ondrel::editor
