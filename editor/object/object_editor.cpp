#include "object/object_editor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <limits>

#include "commands/change_group_command.h"
#include "commands/delete_entries_command.h"
#include "commands/put_entry_command.h"
#include "commands/record_command.h"
#include "dialogs/rename_question.h"
#include "frame/changed_fields.h"
#include "frame/ok_cancel_keys.h"
#include "object/marker_picture.h"
#include "object/object_preview.h"
#include "text/qt_text.h"

namespace ondrel::editor {

namespace {

QString Q(const std::string& text) {
    return ShownQ(text);
}

QSpinBox* Spin(const char* name, int min, int max) {
    auto* box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(min, max);
    return box;
}

// Number boxes of 16-bit and 32-bit fields hold what the field holds.
QSpinBox* Short(const char* name) {
    return Spin(name, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
}
QSpinBox* Long(const char* name) {
    return Spin(name, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

QComboBox* Chooser(const char* name) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setMinimumContentsLength(14);
    return box;
}

// Choosers carry each name's bytes: a name is chosen and found by them.
void AddChoice(QComboBox* box, const std::string& name) {
    box->addItem(Q(name), BytesData(name));
}

std::string Chosen(const QComboBox* box) {
    return box->currentIndex() < 0 ? std::string() : BytesOf(box->currentData());
}

void Choose(QComboBox* box, const std::string& value) {
    box->setCurrentIndex(value.empty() ? -1 : box->findData(BytesData(value)));
}

QWidget* Pair(const QString& xlabel, QWidget* x, const QString& ylabel, QWidget* y) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(xlabel));
    layout->addWidget(x);
    layout->addWidget(new QLabel(ylabel));
    layout->addWidget(y);
    return row;
}

QPushButton* Button(const QString& text, const char* name) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

constexpr int kCollisionIds[] = {int(Collision::Inactive), int(Collision::Transparent),
                                 int(Collision::Mask), int(Collision::External)};

}  // namespace

ObjectEditor::ObjectEditor(ProjectDocument& document, EditorDialogs& dialogs, std::string name,
                           const std::string& programfolder, QWidget* parent)
    : QWidget(parent),
      document_(document),
      project_(document.project()),
      dialogs_(dialogs),
      name_(std::move(name)) {
    const std::filesystem::path folder(programfolder);
    preview_ = new ObjectPreview(LoadMarkerPicture(Q((folder / "hotspot.bmp").string())),
                                 LoadMarkerPicture(Q((folder / "depthborder.bmp").string())));
    preview_->setObjectName("preview");
    BuildControls();
    Connect();
    Load();
}

void ObjectEditor::BuildControls() {
    setWindowTitle(Q(name_) + " - Object editor");
    previewchooser_ = Chooser("previewchooser");
    frames_ = new QLabel;
    frames_->setObjectName("frames");
    prevframe_ = Button("<", "previousframe");
    nextframe_ = Button(">", "nextframe");
    animate_ = new QCheckBox("Preview animation");
    animate_->setObjectName("previewanimation");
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
    top->addWidget(pages, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    connect(script, &QPushButton::clicked, this, &ObjectEditor::OpenScript);
    connect(ok, &QPushButton::clicked, this, &ObjectEditor::Accept);
    connect(cancel, &QPushButton::clicked, this, &ObjectEditor::CloseWindow);
    BindOkCancelKeys(this, ok, cancel);
}

QWidget* ObjectEditor::BuildMainPage() {
    name_edit_ = new QLineEdit;
    name_edit_->setObjectName("name");
    hint_ = new QLineEdit;
    hint_->setObjectName("hint");
    hint_->setMaxLength(255);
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
    collision_ = new QButtonGroup(this);
    const char* labels[] = {"Object is inactive", "Transparent color",
                            "Use sprite as mask (don't draw)", "External mask :"};
    const char* names[] = {"inactive", "transparentcolor", "maskonly", "externalmask"};
    auto* mouse = new QGroupBox("Mouse colission");
    auto* mouselayout = new QVBoxLayout(mouse);
    extmask_ = Chooser("extmask");
    for (int i = 0; i < 4; ++i) {
        auto* choice = new QRadioButton(labels[i]);
        choice->setObjectName(names[i]);
        collision_->addButton(choice, kCollisionIds[i]);
        if (i < 3) {
            mouselayout->addWidget(choice);
        } else {
            auto* row = new QHBoxLayout;
            row->addWidget(choice);
            row->addWidget(extmask_, 1);
            mouselayout->addLayout(row);
        }
    }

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
        resobject_->setText("<self>");
        FillChoosers();
    });
    connect(browse, &QPushButton::clicked, this, &ObjectEditor::BrowseResObject);
    return page;
}

QWidget* ObjectEditor::BuildResourcesPage() {
    resources_list_ = new QListWidget;
    resources_list_->setObjectName("resources");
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
    connect(resources_list_, &QListWidget::currentTextChanged, resname_, &QLineEdit::setText);
    connect(resources_list_, &QListWidget::itemDoubleClicked, this, &ObjectEditor::OpenResource);
    return page;
}

void ObjectEditor::Connect() {
    connect(&document_, &ProjectDocument::changed, this, &ObjectEditor::Refresh);
    connect(prevframe_, &QPushButton::clicked, this, [this] { ShowFrame(preview_->frame() - 1); });
    connect(nextframe_, &QPushButton::clicked, this, [this] { ShowFrame(preview_->frame() + 1); });
    connect(animate_, &QCheckBox::toggled, this, &ObjectEditor::Animate);
    connect(&animation_, &QTimer::timeout, this, [this] {
        int count = static_cast<int>(preview_->set().items.size());
        if (count > 0) ShowFrame((preview_->frame() + 1) % count);
    });
    connect(imagespeed_, &QSpinBox::valueChanged, this, [this] { Animate(animate_->isChecked()); });
    connect(animated_, &QCheckBox::toggled, interval_, &QWidget::setEnabled);
    for (QSpinBox* box :
         {hotspotx_, hotspoty_, hintx_, hinty_, invhotspotx_, invhotspoty_, border_})
        connect(box, &QSpinBox::valueChanged, this, &ObjectEditor::RedrawMarkers);
    connect(constant_, &QRadioButton::toggled, this, &ObjectEditor::RedrawMarkers);
    connect(center_, &QPushButton::clicked, this, &ObjectEditor::Center);
    connect(hinthotspot_, &QPushButton::clicked, this, [this] {
        hintx_->setValue(hotspotx_->value());
        hinty_->setValue(hotspoty_->value());
    });
    connect(previewchooser_, &QComboBox::activated, this, &ObjectEditor::ChoosePreview);
    connect(sprite_, &QComboBox::activated, this, [this] { ShowPreview(sprite_); });
    connect(walkleft_, &QComboBox::activated, this, &ObjectEditor::WalkLeftChosen);
    connect(standleft_, &QComboBox::activated, this, &ObjectEditor::WalkLeftChosen);
}

void ObjectEditor::Load() {
    slot_ = FindSlot(project_.objects, name_);
    if (slot_ < 0) {
        for (QWidget* child : findChildren<QWidget*>())
            if (child->objectName() != "cancel") child->setEnabled(false);
        return;
    }
    refreshing_ = true;
    const tobjrec& record = project_.objects[slot_];
    FillCursors(record.cursor);
    FillResources();
    const ObjectForm form = FormOf(record);
    SetControls(form, nullptr);
    ShowKind(record.kind);
    edits_.Shown(form, Form());
    refreshing_ = false;
    ChoosePreview();
}

// After any change of the project: controls the author has not touched follow the record, the
// others keep what the author typed; the resource list follows the package. The window stays
// on its slot, so a rename elsewhere retitles it; it closes when the object is gone.
void ObjectEditor::Refresh() {
    if (closing_ || slot_ < 0) return;
    const tobjrec& record = project_.objects[slot_];
    if (!project_.IsOpen() || record.name.empty()) {
        CloseWindow();
        return;
    }
    if (record.name != name_) {
        name_ = record.name;
        setWindowTitle(Q(name_) + " - Object editor");
    }
    refreshing_ = true;
    FillResources();
    const ObjectForm fresh = FormOf(record);
    const ObjectForm before = Form();
    SetControls(fresh, &before);
    edits_.Reshown(fresh, before, Form());
    refreshing_ = false;
    if (previewsource_) ShowPreview(previewsource_);
}

void ObjectEditor::SetControls(const ObjectForm& f, const ObjectForm* current) {
    auto changed = [&](auto member) { return !current || edits_.Follows(member, f, *current); };
    auto text = [&](auto member, QLineEdit* edit) {
        if (changed(member)) edit->setText(Q(f.*member));
    };
    auto number = [&](auto member, QSpinBox* box) {
        if (changed(member)) box->setValue(f.*member);
    };
    auto flag = [&](auto member, QCheckBox* box) {
        if (changed(member)) box->setChecked(f.*member);
    };
    auto sprite = [&](auto member, QComboBox* box) {
        if (changed(member)) Choose(box, f.*member);
    };
    text(&ObjectForm::name, name_edit_);
    text(&ObjectForm::hint, hint_);
    if (changed(&ObjectForm::resobject)) {
        resobject_->setText(Q(f.resobject));
        if (current) FillChoosers();
    }
    number(&ObjectForm::hotspotx, hotspotx_);
    number(&ObjectForm::hotspoty, hotspoty_);
    number(&ObjectForm::hintx, hintx_);
    number(&ObjectForm::hinty, hinty_);
    number(&ObjectForm::invhotspotx, invhotspotx_);
    number(&ObjectForm::invhotspoty, invhotspoty_);
    flag(&ObjectForm::perspective, perspective_);
    number(&ObjectForm::minsize, minsize_);
    number(&ObjectForm::maxsize, maxsize_);
    number(&ObjectForm::walkspeed, walkspeed_);
    if (changed(&ObjectForm::cursor)) Choose(cursor_, f.cursor);
    if (changed(&ObjectForm::collision)) collision_->button(int(f.collision))->setChecked(true);
    if (changed(&ObjectForm::constdepth)) (f.constdepth ? constant_ : byborder_)->setChecked(true);
    number(&ObjectForm::depth, depth_);
    number(&ObjectForm::border, border_);
    number(&ObjectForm::behinddepth, behinddepth_);
    number(&ObjectForm::frontdepth, frontdepth_);
    flag(&ObjectForm::animated, animated_);
    interval_->setEnabled(animated_->isChecked());
    number(&ObjectForm::alpha, alpha_);
    number(&ObjectForm::imagespeed, imagespeed_);
    number(&ObjectForm::interval, interval_);
    if (!current) FillChoosers();
    sprite(&ObjectForm::extmask, extmask_);
    sprite(&ObjectForm::sprite, sprite_);
    sprite(&ObjectForm::invsprite, invsprite_);
    sprite(&ObjectForm::dropsprite, dropsprite_);
    sprite(&ObjectForm::walkleft, walkleft_);
    sprite(&ObjectForm::walkright, walkright_);
    sprite(&ObjectForm::walkup, walkup_);
    sprite(&ObjectForm::walkdown, walkdown_);
    sprite(&ObjectForm::standleft, standleft_);
    sprite(&ObjectForm::standright, standright_);
    sprite(&ObjectForm::standup, standup_);
    sprite(&ObjectForm::standdown, standdown_);
    RedrawMarkers();
}

ObjectForm ObjectEditor::Form() const {
    static const tobjrec kNone{};
    const tobjrec& now = slot_ >= 0 ? project_.objects[slot_] : kNone;
    // A box still showing what was filled in keeps those bytes; one showing the record keeps
    // the record's.
    auto kept = [&](const QLineEdit* box, std::string ObjectForm::*field,
                    const std::string& current) {
        const std::string& shown = edits_.shown().*field;
        std::string text = StoredText(box->text(), shown);
        return text == shown ? text : StoredText(box->text(), current);
    };
    ObjectForm f;
    f.name = kept(name_edit_, &ObjectForm::name, now.name);
    f.hint = kept(hint_, &ObjectForm::hint, now.hint);
    f.resobject = kept(resobject_, &ObjectForm::resobject, now.resobject);
    f.cursor = Chosen(cursor_);
    f.hotspotx = hotspotx_->value();
    f.hotspoty = hotspoty_->value();
    f.hintx = hintx_->value();
    f.hinty = hinty_->value();
    f.invhotspotx = invhotspotx_->value();
    f.invhotspoty = invhotspoty_->value();
    f.perspective = perspective_->isChecked();
    f.minsize = minsize_->value();
    f.maxsize = maxsize_->value();
    f.walkspeed = walkspeed_->value();
    f.collision = static_cast<Collision>(collision_->checkedId());
    f.extmask = Chosen(extmask_);
    f.constdepth = constant_->isChecked();
    f.depth = depth_->value();
    f.border = border_->value();
    f.behinddepth = behinddepth_->value();
    f.frontdepth = frontdepth_->value();
    f.animated = animated_->isChecked();
    f.alpha = alpha_->value();
    f.imagespeed = imagespeed_->value();
    f.interval = interval_->value();
    f.sprite = Chosen(sprite_);
    f.invsprite = Chosen(invsprite_);
    f.dropsprite = Chosen(dropsprite_);
    f.walkleft = Chosen(walkleft_);
    f.walkright = Chosen(walkright_);
    f.walkup = Chosen(walkup_);
    f.walkdown = Chosen(walkdown_);
    f.standleft = Chosen(standleft_);
    f.standright = Chosen(standright_);
    f.standup = Chosen(standup_);
    f.standdown = Chosen(standdown_);
    return f;
}

void ObjectEditor::ShowKind(const std::string& kind) {
    const bool subject = kind == "subject", character = kind == "character";
    const bool weapon = kind == "weapon", object = !subject && !character && !weapon;
    mainform_->setRowVisible(invhotspot_, subject);
    mainform_->setRowVisible(walkspeed_, character);
    spriteform_->setRowVisible(sprite_, !character);
    for (QComboBox* box : {invsprite_, dropsprite_})
        spriteform_->setRowVisible(box, subject || weapon);
    for (QComboBox* box :
         {walkleft_, walkright_, walkup_, walkdown_, standleft_, standright_, standup_, standdown_})
        spriteform_->setRowVisible(box, character || weapon);
    previewchooser_->clear();
    if (subject) previewchooser_->addItems({"Room", "Inventory", "Drop"});
    if (character) previewchooser_->addItems({"Walk left", "Walk right", "Walk up", "Walk down"});
    previewchooser_->setVisible(!object);
    previewchooser_->setCurrentIndex(previewchooser_->count() > 0 ? 0 : -1);
}

void ObjectEditor::FillCursors(const std::string& cursor) {
    cursor_->clear();
    for (const auto& record : project_.cursors)
        if (!record.name.empty()) AddChoice(cursor_, record.name);
    Choose(cursor_, cursor);
}

// The package's files and the window's sounds; sounds the author has not changed follow the
// package.
void ObjectEditor::FillResources() {
    try {
        WaveSet stored = project_.package->LoadWaves(ObjectFolder(name_) + "waves.dxw");
        if (waves_ == storedwaves_) waves_ = stored;
        storedwaves_ = std::move(stored);
    } catch (const std::exception& e) {
        QMessageBox::critical(this, windowTitle(), Q(e.what()));
        return;
    }
    ShowResources();
}

void ObjectEditor::ShowResources() {
    std::vector<Resource> fresh;
    try {
        fresh = ResourceList(project_.package->EntryNames(), ObjectFolder(name_), waves_);
    } catch (const std::exception& e) {
        QMessageBox::critical(this, windowTitle(), Q(e.what()));
        return;
    }
    if (fresh == resources_ && resources_list_->count() == int(fresh.size())) return;
    resources_ = std::move(fresh);
    resources_list_->clear();
    const QStyle* look = style();
    for (const auto& resource : resources_) {
        auto* line = new QListWidgetItem(
            look->standardIcon(resource.wave ? QStyle::SP_MediaVolume : QStyle::SP_FileIcon),
            Q(resource.name));
        resources_list_->addItem(line);
    }
    FillChoosers();
}

// Every sprite chooser offers the object's picture sets; "Sprite :" and "External mask :" those
// of the folder that the player takes them from.
void ObjectEditor::FillChoosers() {
    std::vector<std::string> own = SpriteNames(resources_);
    std::vector<std::string> shared = own;
    const std::string from = SpriteFolder(name_, Form().resobject);
    if (from != ObjectFolder(name_)) {
        try {
            shared = SpriteNames(ResourceList(project_.package->EntryNames(), from, {}));
        } catch (const std::exception&) {
            shared.clear();
        }
    }
    const bool was = refreshing_;
    refreshing_ = true;
    for (QComboBox* box : {sprite_, extmask_, invsprite_, dropsprite_, walkleft_, walkright_,
                           walkup_, walkdown_, standleft_, standright_, standup_, standdown_}) {
        const std::string keep = Chosen(box);
        box->clear();
        for (const auto& name : (box == sprite_ || box == extmask_) ? shared : own)
            AddChoice(box, name);
        // A choice stays while the window is open, even when its file has gone (deleted, or
        // another resource object chosen): nothing the author chose is dropped unseen.
        if (!keep.empty() && box->findData(BytesData(keep)) < 0) AddChoice(box, keep);
        Choose(box, keep);
    }
    refreshing_ = was;
}

void ObjectEditor::ChoosePreview() {
    const std::string kind = slot_ >= 0 ? project_.objects[slot_].kind : std::string();
    const int at = previewchooser_->currentIndex();
    QComboBox* source = sprite_;
    if (kind == "subject") {
        QComboBox* choosers[] = {sprite_, invsprite_, dropsprite_};
        if (at >= 0) source = choosers[at];
    } else if (kind == "character") {
        QComboBox* choosers[] = {walkleft_, walkright_, walkup_, walkdown_};
        source = choosers[std::max(at, 0)];
    }
    ShowPreview(source);
}

void ObjectEditor::ShowPreview(QComboBox* chooser) {
    previewsource_ = chooser;
    const std::string file = Chosen(chooser);
    PictureSet set;
    if (!file.empty()) {
        const std::string resobject = Form().resobject;
        const std::string folder =
            chooser == sprite_ ? SpriteFolder(name_, resobject) : ObjectFolder(name_);
        try {
            set = project_.package->LoadPictures(folder + file);
        } catch (const std::exception& e) {
            Status(Q(e.what()));
        }
    }
    // The same pictures keep their frame, so that a change elsewhere does not restart them.
    if (set != preview_->set()) preview_->SetSet(std::move(set));
    ShowFrame(preview_->frame());
}

void ObjectEditor::ShowFrame(int frame) {
    const int count = static_cast<int>(preview_->set().items.size());
    frame = std::clamp(frame, 0, std::max(count - 1, 0));
    if (frame != preview_->frame()) preview_->SetFrame(frame);
    frames_->setText(count == 0 ? "0 / 0" : QString("%1 / %2").arg(frame + 1).arg(count));
    const bool stepping = !animate_->isChecked() && count > 0;
    prevframe_->setEnabled(stepping && frame > 0);
    nextframe_->setEnabled(stepping && frame < count - 1);
}

void ObjectEditor::RedrawMarkers() {
    preview_->SetHotspot(hotspotx_->value(), hotspoty_->value());
    preview_->SetBorder(byborder_->isChecked() ? std::optional<int>(border_->value())
                                               : std::nullopt);
}

void ObjectEditor::Animate(bool on) {
    // A period of 0 stops the pictures.
    if (on && imagespeed_->value() > 0)
        animation_.start(imagespeed_->value());
    else
        animation_.stop();
    ShowFrame(preview_->frame());
}

void ObjectEditor::Center() {
    const PictureSet& set = preview_->set();
    if (set.items.empty()) {
        QMessageBox::critical(this, "Error", "There is no or empty sprite for this object");
        return;
    }
    PictureSize size = SizeOfPicture(set.items.front());
    hintx_->setValue(size.width / 2);
    hinty_->setValue(size.height / 2);
}

void ObjectEditor::BrowseResObject() {
    if (auto chosen = dialogs_.picker->Choose()) {
        resobject_->setText(Q(*chosen));
        FillChoosers();
        if (previewsource_) ShowPreview(previewsource_);
    }
}

void ObjectEditor::OpenScript() {
    if (slot_ < 0) return;
    if (!dialogs_.editscript) {
        Status("The script editor is not built yet");
        return;
    }
    dialogs_.editscript(slot_);
}

// A character's walk-left choice is the sprite it starts with: stored at once.
void ObjectEditor::WalkLeftChosen() {
    if (refreshing_ || slot_ < 0) return;
    if (project_.objects[slot_].kind == "character") {
        tobjrec record = WithWalkLeftSprite(project_.objects[slot_], Chosen(walkleft_));
        try {
            document_.SetRecord(
                ObjectRef(slot_), record, "Walk left sprite of " + Q(name_),
                "object/walkleftsprite/" + QString::number(reinterpret_cast<quintptr>(this)));
        } catch (const std::exception& e) {
            QMessageBox::critical(this, windowTitle(), Q(e.what()));
        }
    }
    ChoosePreview();
}

void ObjectEditor::Accept() {
    if (slot_ < 0) {
        CloseWindow();
        return;
    }
    const tobjrec& now = project_.objects[slot_];
    const ObjectForm form = Form();
    if (edits_.Touched(&ObjectForm::name, form) && form.name != now.name) {
        if (auto problem = ObjectNameProblem(project_, slot_, form.name)) {
            QMessageBox::warning(this, windowTitle(), Q(*problem));
            return;
        }
    }
    const tobjrec after =
        StoreChangedFields(StoreForm(now, edits_.shown()), StoreForm(now, form), now);
    const bool renamed = after.name != now.name;
    const std::string oldfolder = ObjectFolder(now.name), newfolder = ObjectFolder(after.name);
    const bool movefolder = renamed && !EntriesInFolder(project_, oldfolder).empty();
    // The sounds go into the folder as it is before the move, which then takes them along.
    std::unique_ptr<ProjectCommand> waves;
    if (!(waves_ == storedwaves_))
        waves = PutWaves(project_, (movefolder ? oldfolder : newfolder) + "waves.dxw", waves_,
                         QString());
    if (renamed) {
        ChangedRecords edits;
        edits.objects.emplace(slot_, after);
        if (!RenameItem(this, document_, {RenameKind::Object, now.name, after.name, slot_},
                        std::move(edits), "Object editor of " + Q(name_), std::move(waves)))
            return;
    } else {
        auto group = std::make_unique<ChangeGroupCommand>("Object editor of " + Q(name_));
        if (waves) group->Add(std::move(waves));
        if (!(after == now)) group->Add(RecordChange(project_, ObjectRef(slot_), after));
        if (!group->empty() && !TryPush(std::move(group))) return;
    }
    CloseWindow();
}

void ObjectEditor::AddSprite() {
    if (slot_ < 0) return;
    const std::string file = NewSpriteName(resources_);
    const std::string entry = ObjectFolder(name_) + file;
    if (!TryPush(PutPictures(project_, entry, {}, "Add sprite"))) return;
    dialogs_.sprite->Edit(entry);
}

void ObjectEditor::AddSound() {
    if (slot_ < 0) return;
    QFileDialog dialog(this, "Add sound", QString(), "Wave sounds (*.wav)");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().first();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QMessageBox::critical(this, windowTitle(), "Cannot read " + path);
        return;
    }
    const QByteArray data = file.readAll();
    WaveItem wave{QFileInfo(path).fileName().toStdString(),
                  std::vector<uint8_t>(data.begin(), data.end())};
    if (!IsWaveFile(wave.wav)) {
        QMessageBox::critical(this, windowTitle(), path + " is not a RIFF WAVE file");
        return;
    }
    for (const auto& resource : resources_) {
        if (resource.name == wave.name) {
            QMessageBox::warning(this, windowTitle(),
                                 "There is already a resource named " + Q(wave.name));
            return;
        }
    }
    waves_.items.push_back(std::move(wave));
    ShowResources();
}

void ObjectEditor::DeleteSelected() {
    std::vector<Resource> chosen;
    for (int row = 0; row < resources_list_->count(); ++row)
        if (resources_list_->item(row)->isSelected() && row < int(resources_.size()))
            chosen.push_back(resources_[row]);
    if (chosen.empty()) return;
    if (QMessageBox::question(this, windowTitle(), "Delete selected resources ?",
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    std::vector<std::string> entries;
    WaveSet waves = waves_;
    for (const auto& resource : chosen) {
        if (resource.wave)
            std::erase_if(waves.items, [&](const WaveItem& w) { return w.name == resource.name; });
        else
            entries.push_back(ObjectFolder(name_) + resource.name);
    }
    // The files go at once; the sounds are the window's until OK.
    if (!entries.empty() &&
        !TryPush(std::make_unique<DeleteEntriesCommand>(
            project_, entries, entries.size() == 1 ? "Delete sprite" : "Delete resources")))
        return;
    waves_ = std::move(waves);
    ShowResources();
}

void ObjectEditor::RenameSelected() {
    const int row = resources_list_->currentRow();
    if (row < 0 || row >= int(resources_.size())) return;
    const Resource old = resources_[row];
    const std::string newname = StoredText(resname_->text(), old.name);
    if (newname == old.name) return;
    if (auto problem = ResourceRenameProblem(resources_, old.name, newname)) {
        QMessageBox::warning(this, windowTitle(), Q(*problem));
        return;
    }
    if (old.wave) {
        for (auto& wave : waves_.items)
            if (wave.name == old.name) wave.name = newname;
        ShowResources();
        resources_list_->setCurrentRow(row);
        return;
    }
    // Choices pending in the form follow the file as the record's fields do.
    ObjectForm pending = Form();
    const std::string folder = ObjectFolder(name_);
    ItemRename rename{RenameKind::PictureSet, old.name, newname};
    rename.folder = folder;
    if (!RenameItem(this, document_, rename, {},
                    old.name.ends_with(".dxg") ? "Rename sprite" : "Rename resource"))
        return;
    refreshing_ = true;
    const std::vector<std::pair<std::string, QComboBox*>> choices = {
        {pending.sprite, sprite_},       {pending.extmask, extmask_},
        {pending.invsprite, invsprite_}, {pending.dropsprite, dropsprite_},
        {pending.walkleft, walkleft_},   {pending.walkright, walkright_},
        {pending.walkup, walkup_},       {pending.walkdown, walkdown_},
        {pending.standleft, standleft_}, {pending.standright, standright_},
        {pending.standup, standup_},     {pending.standdown, standdown_}};
    for (const auto& [value, box] : choices) {
        const bool shared = box == sprite_ || box == extmask_;
        if (value == old.name && (!shared || SpriteFolder(name_, pending.resobject) == folder))
            Choose(box, newname);
    }
    refreshing_ = false;
    for (int i = 0; i < resources_list_->count(); ++i)
        if (resources_list_->item(i)->text() == Q(newname)) resources_list_->setCurrentRow(i);
}

void ObjectEditor::OpenResource() {
    const int row = resources_list_->currentRow();
    if (row < 0 || row >= int(resources_.size())) return;
    const Resource& resource = resources_[row];
    if (resource.wave || !resource.name.ends_with(".dxg")) return;
    dialogs_.sprite->Edit(ObjectFolder(name_) + resource.name);
}

void ObjectEditor::Status(const QString& text) {
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        if (auto* frame = qobject_cast<QMainWindow*>(up)) {
            frame->statusBar()->showMessage(text, 5000);
            return;
        }
    }
}

bool ObjectEditor::TryPush(std::unique_ptr<ProjectCommand> command) {
    try {
        document_.Push(std::move(command));
        return true;
    } catch (const std::exception& e) {
        QMessageBox::critical(this, windowTitle(), Q(e.what()));
        return false;
    }
}

void ObjectEditor::CloseWindow() {
    if (closing_) return;
    closing_ = true;
    animation_.stop();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

}  // namespace ondrel::editor
