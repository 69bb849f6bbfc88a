/*
 * Builds the object editor's widgets page by page and wires their signals. BuildControls lays out
 * the preview column, the four tab pages and the Script/OK/Cancel row. Each Build*Page creates the
 * member widgets it holds and returns its page. Connect runs after BuildControls and ties the
 * document's changed signal to Refresh, and the preview, marker and hint controls to their
 * handlers. Each widget gets an object name; Load relies on "cancel" to keep that button enabled.
 */
#include "object/object_editor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "object/object_controls.h"
#include "object/object_preview.h"
#include "text/qt_text.h"
#include "window_kit/ok_cancel_keys.h"

// The window's controls, page by page, and what they set off.

namespace ondrel::editor {

using namespace object_controls;

// Must run before Connect and Load, because it creates every member they use; the preview_ made in
// the constructor is placed in the left column here.
void ObjectEditor::BuildControls() {
    setWindowTitle(Q(name_) + " - Object editor");
    previewchooser_ = Chooser("previewchooser");
    frames_ = new QLabel;
    frames_->setObjectName("frames");
    prevframe_ = Button("<", "previousframe");
    nextframe_ = Button(">", "nextframe");
    animate_ = new QCheckBox("Preview animation");
    animate_->setObjectName("previewanimation");
    // The image speed and interval boxes sit under the preview although they are form fields; Form
    // and SetControls read and set them like the others.
    imagespeed_ = Short("imagespeed");
    interval_ = Short("interval");

    auto* framerow = new QHBoxLayout;
    framerow->addWidget(prevframe_);
    framerow->addWidget(frames_, 1, Qt::AlignCenter);
    framerow->addWidget(nextframe_);
    auto* numbers = new QFormLayout;
    numbers->addRow("Image speed :", imagespeed_);
    numbers->addRow("Interval : ", interval_);
    auto* left = new QVBoxLayout;
    left->addWidget(previewchooser_);
    left->addWidget(preview_);
    left->addLayout(framerow);
    left->addWidget(animate_);
    left->addLayout(numbers);
    left->addStretch();

    auto* pages = new QTabWidget;
    pages->setObjectName("pages");
    // The page builders assign the member pointers, so they must run before Connect.
    pages->addTab(BuildMainPage(), "Main");
    pages->addTab(BuildCollisionPage(), "Colission");
    pages->addTab(BuildSpritesPage(), "Sprites");
    pages->addTab(BuildResourcesPage(), "Resources");

    auto* script = Button("Script editor", "scripteditor");
    auto* ok = Button("OK", "ok");
    auto* cancel = Button("Cancel", "cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(script);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* top = new QHBoxLayout;
    top->addLayout(left);
    // The pages take the spare width (stretch 1).
    top->addWidget(pages, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    connect(script, &QPushButton::clicked, this, &ObjectEditor::OpenScript);
    connect(ok, &QPushButton::clicked, this, &ObjectEditor::Accept);
    // Cancel closes without storing the form or the window's sounds.
    connect(cancel, &QPushButton::clicked, this, &ObjectEditor::CloseWindow);
    // The keyboard also reaches OK and Cancel through BindOkCancelKeys.
    BindOkCancelKeys(this, ok, cancel);
}

QWidget* ObjectEditor::BuildMainPage() {
    name_edit_ = new QLineEdit;
    name_edit_->setObjectName("name");
    hint_ = new QLineEdit;
    hint_->setObjectName("hint");
    // The hint is capped at 255 characters of shown text.
    hint_->setMaxLength(255);
    // Hotspot and hint positions use 32-bit ranges; sizes and walk speed use 16-bit ones.
    hotspotx_ = Long("hotspotx");
    hotspoty_ = Long("hotspoty");
    perspective_ = new QCheckBox("Apply perspective");
    perspective_->setObjectName("perspective");
    minsize_ = Short("minsize");
    maxsize_ = Short("maxsize");
    hintx_ = Long("hintx");
    hinty_ = Long("hinty");
    center_ = Button("Center", "center");
    hinthotspot_ = Button("Hotspot", "hinthotspot");
    invhotspotx_ = Long("invhotspotx");
    invhotspoty_ = Long("invhotspoty");
    cursor_ = Chooser("cursor");
    walkspeed_ = Short("walkspeed");

    auto* hotspot = new QGroupBox("Hotspot");
    (new QVBoxLayout(hotspot))->addWidget(Pair("X :", hotspotx_, "Y :", hotspoty_));
    auto* perspective = new QGroupBox("Perspective");
    auto* perspectivelayout = new QVBoxLayout(perspective);
    perspectivelayout->addWidget(perspective_);
    perspectivelayout->addWidget(Pair("Min. size :", minsize_, "Max. size :", maxsize_));
    auto* hintpos = new QGroupBox("Hint position");
    auto* hintlayout = new QVBoxLayout(hintpos);
    hintlayout->addWidget(Pair("X :", hintx_, "Y :", hinty_));
    auto* hintbuttons = new QHBoxLayout;
    hintbuttons->addWidget(center_);
    hintbuttons->addWidget(hinthotspot_);
    hintlayout->addLayout(hintbuttons);
    auto* inv = new QGroupBox("Inventory hotspot");
    inv->setObjectName("inventoryhotspot");
    (new QVBoxLayout(inv))->addWidget(Pair("X :", invhotspotx_, "Y :", invhotspoty_));
    // The group box is kept as the row widget that ShowKind hides for kinds other than subject.
    invhotspot_ = inv;

    auto* page = new QWidget;
    mainform_ = new QFormLayout(page);
    mainform_->addRow("Name : ", name_edit_);
    mainform_->addRow("Hint :", hint_);
    mainform_->addRow(hotspot);
    mainform_->addRow(perspective);
    mainform_->addRow(hintpos);
    mainform_->addRow(inv);
    mainform_->addRow("Cursor :", cursor_);
    mainform_->addRow("Walk speed :", walkspeed_);
    return page;
}

QWidget* ObjectEditor::BuildCollisionPage() {
    // Parented to this window so it lives as long as the editor; a QButtonGroup is not itself a
    // widget.
    collision_ = new QButtonGroup(this);
    const char* labels[] = {"Object is inactive", "Transparent color",
                            "Use sprite as mask (don't draw)", "External mask :"};
    const char* names[] = {"inactive", "transparentcolor", "maskonly", "externalmask"};
    auto* mouse = new QGroupBox("Mouse colission");
    auto* mouselayout = new QVBoxLayout(mouse);
    extmask_ = Chooser("extmask");
    // Labels, names and ids line up by index. Each id comes from kCollisionIds, so ids equal
    // Collision values and SetControls and Form map between them directly.
    for (int i = 0; i < 4; ++i) {
        auto* choice = new QRadioButton(labels[i]);
        choice->setObjectName(names[i]);
        collision_->addButton(choice, kCollisionIds[i]);
        // The fourth choice shares its row with the external mask chooser, which takes the spare
        // width.
        if (i < 3) {
            mouselayout->addWidget(choice);
        } else {
            auto* row = new QHBoxLayout;
            row->addWidget(choice);
            row->addWidget(extmask_, 1);
            mouselayout->addLayout(row);
        }
    }

    // constant_ and byborder_ share the Depth group box, so Qt's auto-exclusive radios make them a
    // single choice.
    constant_ = new QRadioButton("Constant");
    constant_->setObjectName("constant");
    byborder_ = new QRadioButton("By border");
    byborder_->setObjectName("byborder");
    depth_ = Short("depth");
    border_ = Short("border");
    behinddepth_ = Short("behinddepth");
    frontdepth_ = Short("frontdepth");
    auto* depth = new QGroupBox("Depth");
    auto* depthform = new QFormLayout(depth);
    depthform->addRow(constant_);
    depthform->addRow("Depth : ", depth_);
    depthform->addRow(byborder_);
    depthform->addRow("Border : ", border_);
    depthform->addRow("Behind depth :", behinddepth_);
    depthform->addRow("In front depth : ", frontdepth_);

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(mouse);
    layout->addWidget(depth);
    layout->addStretch();
    return page;
}

QWidget* ObjectEditor::BuildSpritesPage() {
    resobject_ = new QLineEdit;
    resobject_->setObjectName("resobject");
    // Read-only: the text changes only through Self and "...", and both refill the choosers.
    resobject_->setReadOnly(true);
    auto* self = Button("Self", "self");
    auto* browse = Button("...", "browse");
    auto* resrow = new QWidget;
    auto* reslayout = new QHBoxLayout(resrow);
    reslayout->setContentsMargins(0, 0, 0, 0);
    reslayout->addWidget(resobject_, 1);
    reslayout->addWidget(self);
    reslayout->addWidget(browse);
    animated_ = new QCheckBox("Animated");
    animated_->setObjectName("animated");
    // Alpha runs from 0 to 255, the range the label below shows.
    alpha_ = Spin("alpha", 0, 255);
    sprite_ = Chooser("sprite");
    invsprite_ = Chooser("invsprite");
    dropsprite_ = Chooser("dropsprite");
    walkleft_ = Chooser("walkleft");
    walkright_ = Chooser("walkright");
    walkup_ = Chooser("walkup");
    walkdown_ = Chooser("walkdown");
    standleft_ = Chooser("standleft");
    standright_ = Chooser("standright");
    standup_ = Chooser("standup");
    standdown_ = Chooser("standdown");

    auto* page = new QWidget;
    spriteform_ = new QFormLayout(page);
    spriteform_->addRow("Res. object :", resrow);
    spriteform_->addRow(animated_);
    spriteform_->addRow("Alpha :", alpha_);
    spriteform_->addRow("", new QLabel("[ 0 - 255 ]"));
    spriteform_->addRow("Sprite :", sprite_);
    spriteform_->addRow("Inv. sprite :", invsprite_);
    spriteform_->addRow("Drop sprite :", dropsprite_);
    spriteform_->addRow("Walk left :", walkleft_);
    spriteform_->addRow("Walk right :", walkright_);
    spriteform_->addRow("Walk up :", walkup_);
    spriteform_->addRow("Walk down :", walkdown_);
    spriteform_->addRow("Stand left :", standleft_);
    spriteform_->addRow("Stand right :", standright_);
    spriteform_->addRow("Stand up :", standup_);
    spriteform_->addRow("Stand down :", standdown_);

    connect(self, &QPushButton::clicked, this, [this] {
        // Sets the text <self> and refills the choosers from the folder it resolves to.
        resobject_->setText("<self>");
        FillChoosers();
    });
    connect(browse, &QPushButton::clicked, this, &ObjectEditor::BrowseResObject);
    return page;
}

QWidget* ObjectEditor::BuildResourcesPage() {
    resources_list_ = new QListWidget;
    resources_list_->setObjectName("resources");
    // Several entries can be selected at once with Shift and Ctrl.
    resources_list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    resname_ = new QLineEdit;
    resname_->setObjectName("resname");
    auto* addsprite = Button("Add sprite", "addsprite");
    auto* addsound = Button("Add sound", "addsound");
    auto* remove = Button("Delete", "delete");
    auto* rename = Button("Rename", "rename");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addsprite);
    buttons->addWidget(addsound);
    buttons->addWidget(remove);
    auto* renamerow = new QHBoxLayout;
    renamerow->addWidget(resname_, 1);
    renamerow->addWidget(rename);
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(resources_list_, 1);
    layout->addLayout(buttons);
    layout->addLayout(renamerow);

    connect(addsprite, &QPushButton::clicked, this, &ObjectEditor::AddSprite);
    connect(addsound, &QPushButton::clicked, this, &ObjectEditor::AddSound);
    connect(remove, &QPushButton::clicked, this, &ObjectEditor::DeleteSelected);
    connect(rename, &QPushButton::clicked, this, &ObjectEditor::RenameSelected);
    // The rename box follows the current entry's text.
    connect(resources_list_, &QListWidget::currentTextChanged, resname_, &QLineEdit::setText);
    // A double-click opens the entry.
    connect(resources_list_, &QListWidget::itemDoubleClicked, this, &ObjectEditor::OpenResource);
    return page;
}

void ObjectEditor::Connect() {
    // Every document change reaches Refresh, including the changes this window pushes itself.
    connect(&document_, &ProjectDocument::changed, this, &ObjectEditor::Refresh);
    // The step buttons may ask for -1 or for count; ShowFrame clamps either back into range.
    connect(prevframe_, &QPushButton::clicked, this, [this] { ShowFrame(preview_->frame() - 1); });
    connect(nextframe_, &QPushButton::clicked, this, [this] { ShowFrame(preview_->frame() + 1); });
    connect(animate_, &QCheckBox::toggled, this, &ObjectEditor::Animate);
    // Each tick advances one frame and wraps: with 4 frames, frame 3 goes to 0. With no pictures
    // it does not step.
    connect(&animation_, &QTimer::timeout, this, [this] {
        int count = static_cast<int>(preview_->set().items.size());
        if (count > 0) ShowFrame((preview_->frame() + 1) % count);
    });
    // A new image speed restarts the timer at the new period, or stops it at 0.
    connect(imagespeed_, &QSpinBox::valueChanged, this, [this] { Animate(animate_->isChecked()); });
    // The interval box follows the Animated box directly; SetControls sets it too, for
    // programmatic changes that emit no signal.
    connect(animated_, &QCheckBox::toggled, interval_, &QWidget::setEnabled);
    // Each of these boxes redraws the markers on any value change, including changes made by
    // SetControls.
    for (QSpinBox* box :
         {hotspotx_, hotspoty_, hintx_, hinty_, invhotspotx_, invhotspoty_, border_})
        connect(box, &QSpinBox::valueChanged, this, &ObjectEditor::RedrawMarkers);
    // Only constant_ is watched: toggling either radio of the exclusive pair also toggles
    // constant_, so this one connection catches both.
    connect(constant_, &QRadioButton::toggled, this, &ObjectEditor::RedrawMarkers);
    connect(center_, &QPushButton::clicked, this, &ObjectEditor::Center);
    // Copies the hotspot into the hint position.
    connect(hinthotspot_, &QPushButton::clicked, this, [this] {
        hintx_->setValue(hotspotx_->value());
        hinty_->setValue(hotspoty_->value());
    });
    // activated fires only on the user's choices, not on setCurrentIndex, so filling the choosers
    // never triggers these handlers.
    connect(previewchooser_, &QComboBox::activated, this, &ObjectEditor::ChoosePreview);
    connect(sprite_, &QComboBox::activated, this, [this] { ShowPreview(sprite_); });
    connect(walkleft_, &QComboBox::activated, this, &ObjectEditor::WalkLeftChosen);
    connect(standleft_, &QComboBox::activated, this, &ObjectEditor::WalkLeftChosen);
}

}  // namespace ondrel::editor
