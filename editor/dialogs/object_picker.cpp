/*
 * The "Add object" dialog lists the project's named objects of the kinds chosen in the filter,
 * sorted in tree order, with a preview of the selected object's first picture. Each row keeps the
 * name's own bytes in its user data; Add or a double-click returns them through Choose, and Cancel
 * or an empty list returns nothing. The list is rebuilt each time the dialog is shown and whenever
 * the filter changes.
 */
#include "dialogs/object_picker.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/picture_image.h"
#include "project/object_resources.h"
#include "project/tree_nodes.h"
#include "text/qt_text.h"

namespace ondrel::editor {

namespace {

// The kinds each filter entry lists, in the order of the filter box.
constexpr const char* kFilterKinds[][4] = {
    {"object", "subject", "weapon", "character"},  // All
    {"object"},
    {"subject"},
    {"weapon"},
    {"character"},
};

// filter is the combo index, 0 to 4. Rows shorter than four entries end in null pointers, which
// are skipped: filter 2 matches only "subject".
bool FilterLists(int filter, const std::string& kind) {
    for (const char* listed : kFilterKinds[filter])
        if (listed != nullptr && kind == listed) return true;
    return false;
}

constexpr int kPreviewSide = 160;

}  // namespace

ObjectPicker::ObjectPicker(Project& project, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), project_(project) {
    setWindowTitle("Add object");
    list_ = new QListWidget;
    list_->setObjectName("objects");
    preview_ = new QLabel;
    preview_->setObjectName("preview");
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setFixedSize(kPreviewSide, kPreviewSide);
    preview_->setFrameShape(QFrame::Panel);
    preview_->setFrameShadow(QFrame::Sunken);
    filter_ = new QComboBox;
    filter_->setObjectName("filter");
    filter_->addItems({"All", "Objects", "Subjects", "Weapons", "Characters"});
    auto* add = new QPushButton("Add");
    auto* cancel = new QPushButton("Cancel");
    add->setDefault(true);

    auto* filterrow = new QHBoxLayout;
    filterrow->addWidget(new QLabel("Filtre :"));
    filterrow->addWidget(filter_, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(preview_);
    side->addLayout(filterrow);
    side->addStretch();
    side->addWidget(add);
    side->addWidget(cancel);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(side);
    resize(420, 320);

    connect(filter_, &QComboBox::currentIndexChanged, this, &ObjectPicker::FillList);
    connect(list_, &QListWidget::currentRowChanged, this, &ObjectPicker::ShowPreview);
    connect(list_, &QListWidget::itemDoubleClicked, this, &ObjectPicker::Add);
    connect(add, &QPushButton::clicked, this, &ObjectPicker::Add);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<std::string> ObjectPicker::Choose() {
    // Cleared first, so closing the dialog any other way returns nothing.
    result_.reset();
    exec();
    return result_;
}

void ObjectPicker::showEvent(QShowEvent* event) {
    // Cleared again here, so a dialog shown by another route also starts without a result.
    result_.reset();
    FillList();
    if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr)
        move(main->frameGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

void ObjectPicker::FillList() {
    list_->clear();
    std::vector<std::string> names;
    // Only named objects whose kind the current filter lists are included.
    for (const auto& object : project_.objects.stored_slots())
        if (!object.name.empty() && FilterLists(filter_->currentIndex(), object.kind))
            names.push_back(object.name);
    std::sort(names.begin(), names.end(), TreeOrder);
    for (const auto& name : names) {
        list_->addItem(ShownQ(name));
        // The row's data holds the name's own bytes, and ShowPreview and Add read these back
        // instead of the displayed text.
        list_->item(list_->count() - 1)->setData(Qt::UserRole, BytesData(name));
    }
    // Selecting row 0 triggers a preview. The direct call below also clears the preview when the
    // list is empty.
    if (list_->count() > 0) list_->setCurrentRow(0);
    ShowPreview();
}

void ObjectPicker::ShowPreview() {
    preview_->clear();
    int row = list_->currentRow();
    if (row < 0) return;
    std::string name = BytesOf(list_->item(row)->data(Qt::UserRole));
    int slot = FindSlot(project_.objects, name);
    // A name that no longer matches an object leaves the preview blank.
    if (slot < 0) return;
    const tobjrec& object = project_.objects[slot];
    // A character shows its walk-left sprite, which lies in its own folder; `sprite` lies in the
    // folder of its resource object, as the player loads it.
    const bool character = object.kind == "character";
    // A character without a walk-left sprite, or another object without a sprite, shows "No
    // sprite".
    const std::string& file = character ? object.walkleft : object.sprite;
    const std::string folder = character ? ObjectFolder(name) : SpriteFolder(object);
    if (file.empty()) {
        preview_->setText("No sprite");
        return;
    }
    QImage image;
    try {
        PictureSet set = project_.package->LoadPictures(folder + file);
        if (!set.items.empty()) image = DrawnPicture(set.items.front());
    } catch (const std::exception& e) {
        preview_->setText(QString::fromStdString(e.what()));
        preview_->setWordWrap(true);
        return;
    }
    // The picture is shrunk to fit 156 × 156 inside the 160-pixel label.
    preview_->setPixmap(QPixmap::fromImage(ShrinkToFit(image, kPreviewSide - 4, kPreviewSide - 4)));
}

void ObjectPicker::Add() {
    int row = list_->currentRow();
    if (row >= 0) {
        result_ = BytesOf(list_->item(row)->data(Qt::UserRole));
        accept();
    } else {
        result_.reset();
        reject();
    }
}

}  // namespace ondrel::editor
