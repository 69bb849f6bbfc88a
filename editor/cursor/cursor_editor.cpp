/*
 * Builds the cursor window: name, hotspot and speed boxes beside a preview of the cursor's picture
 * set, which is loaded from the package entry under the cursor's item folder. The constructor
 * finds the cursor's slot, fills the controls and hands the shown values to edits_. Refresh then
 * runs on every document change, so untouched controls, the title and the picture set follow the
 * record. Accept stores only the touched fields, either as a rename or as one grouped record
 * change, and then closes. CursorPreview reads the editor's set, index and hotspot boxes directly
 * to paint the image and marker and to drag the hotspot.
 */
#include "cursor/cursor_editor.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <climits>

#include "commands/change_group_command.h"
#include "commands/delete_entries_command.h"
#include "commands/record_command.h"
#include "dialogs/editor_dialogs.h"
#include "dialogs/picture_image.h"
#include "dialogs/rename_question.h"
#include "object/marker_picture.h"
#include "project/items.h"
#include "text/qt_text.h"
#include "window_kit/changed_fields.h"
#include "window_kit/ok_cancel_keys.h"
#include "window_kit/push_command.h"

namespace ondrel::editor {

namespace {

QString Q(const std::string& text) {
    return ShownQ(text);
}

QSpinBox* NumberBox(const char* name) {
    auto* box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(INT_MIN, INT_MAX);  // the record holds any 32-bit value
    // Narrower than the widest value, so that the window fits beside the tree at 640 pixels.
    box->setMaximumWidth(90);
    return box;
}

}  // namespace

CursorEditor::CursorEditor(ProjectDocument& document, EditorDialogs& dialogs, std::string name,
                           const std::string& programfolder, QWidget* parent)
    : QWidget(parent), document_(document), dialogs_(dialogs), name_(std::move(name)) {
    setWindowTitle(Q(name_) + " - Cursor editor");
    // If the marker picture is missing, marker_ stays null and paintEvent draws the image without
    // it.
    marker_ = LoadMarkerPicture(Q(programfolder) + "/hotspot.bmp");

    nameedit_ = new QLineEdit;
    nameedit_->setObjectName("name");
    hotx_ = NumberBox("hotx");
    hoty_ = NumberBox("hoty");
    speed_ = NumberBox("speed");
    animate_ = new QCheckBox("Preview animation");
    animate_->setObjectName("animate");
    auto* sprite = new QPushButton("Sprite");
    sprite->setObjectName("sprite");
    previous_ = new QPushButton("<");
    previous_->setObjectName("previous");
    next_ = new QPushButton(">");
    next_->setObjectName("next");
    for (QPushButton* step : {previous_, next_}) step->setFixedWidth(32);
    counter_ = new QLabel;
    counter_->setObjectName("counter");
    noimages_ = new QLabel("No images");
    preview_ = new CursorPreview(*this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("Name :"), 0, 0);
    fields->addWidget(nameedit_, 0, 1);
    fields->addWidget(new QLabel("Hotspot X :"), 1, 0);
    fields->addWidget(hotx_, 1, 1);
    fields->addWidget(new QLabel("Hotspot Y :"), 2, 0);
    fields->addWidget(hoty_, 2, 1);
    auto* animation = new QGroupBox("Animation");
    auto* animationlayout = new QGridLayout(animation);
    animationlayout->addWidget(animate_, 0, 0, 1, 2);
    animationlayout->addWidget(new QLabel("image speed : "), 1, 0);
    animationlayout->addWidget(speed_, 1, 1);
    auto* frames = new QHBoxLayout;
    frames->addWidget(previous_);
    frames->addWidget(counter_);
    frames->addWidget(next_);
    auto* previewbox = new QVBoxLayout;
    previewbox->addWidget(noimages_);
    previewbox->addWidget(preview_);
    previewbox->addLayout(frames);
    previewbox->addWidget(sprite);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(animation);
    left->addStretch();
    columns->addLayout(left);
    columns->addLayout(previewbox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);

    connect(previous_, &QPushButton::clicked, this, [this] { ShowImage(index_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { ShowImage(index_ + 1); });
    connect(animate_, &QCheckBox::toggled, this, &CursorEditor::SetAnimated);
    // A new speed reruns SetAnimated with the box's current state, so a running animation takes
    // the new interval; a speed below 1 stops it.
    connect(speed_, &QSpinBox::valueChanged, this, [this] { SetAnimated(animate_->isChecked()); });
    // Repaints when the hotspot boxes change, including when a drag in the preview sets them, so
    // the marker follows.
    connect(hotx_, &QSpinBox::valueChanged, preview_, qOverload<>(&QWidget::update));
    connect(hoty_, &QSpinBox::valueChanged, preview_, qOverload<>(&QWidget::update));
    // Each tick moves to the next image and wraps after the last: with 3 images, index 2 becomes
    // (2 + 1) % 3 = 0.
    connect(&animation_, &QTimer::timeout, this, [this] {
        if (!set_.items.empty()) ShowImage((index_ + 1) % static_cast<int>(set_.items.size()));
    });
    connect(sprite, &QPushButton::clicked, this, &CursorEditor::EditSprite);
    connect(buttons, &QDialogButtonBox::accepted, this, &CursorEditor::Accept);
    // Cancel closes the window without pushing anything, so values typed into the controls are
    // dropped.
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { CloseDocumentWindow(this); });
    BindOkCancelKeys(this, buttons->button(QDialogButtonBox::Ok),
                     buttons->button(QDialogButtonBox::Cancel));
    connect(&document_, &ProjectDocument::changed, this, &CursorEditor::Refresh);

    // slot_ stays -1 when no cursor has this name. The controls then keep their defaults, Refresh
    // closes the window on the first document change, and Accept only closes it.
    slot_ = FindSlot(document_.project().cursors, name_);
    if (slot_ >= 0) {
        const CursorForm form = CursorFormOf(document_.project().cursors[slot_]);
        SetControls(form, nullptr);
        // Gives edits_ both the record's form and what the controls now read back; the later
        // Follows, Reshown, Touched and shown() calls are judged against these.
        edits_.Shown(form, Form());
    }
    // Runs even without a slot, so the counter, the "No images" label and the step buttons are set
    // up in every case.
    LoadSet();
}

std::string CursorEditor::Entry() const {
    // Built from name_ each time. Refresh updates name_ before it reloads, so after a rename the
    // picture set is read from the renamed folder.
    return ItemFolder(Table::Cursors, name_) + "sprite.dxg";
}

void CursorEditor::LoadSet() {
    // A failed load leaves an empty set after a warning; ShowImage(0) then shows "0 / 0" and "No
    // images".
    try {
        set_ = document_.project().package->LoadPictures(Entry());
    } catch (const std::exception& e) {
        set_ = {};
        QMessageBox::warning(this, windowTitle(), Q(e.what()));
    }
    ShowImage(0);
}

void CursorEditor::SetControls(const CursorForm& form, const CursorForm* current) {
    // Without current, every control is set. Otherwise a field is set only while edits_ says it
    // still follows the record, so a value the author typed survives refreshes.
    auto follows = [&](auto field) { return !current || edits_.Follows(field, form, *current); };
    refreshing_ = true;
    if (follows(&CursorForm::name)) nameedit_->setText(Q(form.name));
    if (follows(&CursorForm::hotx)) hotx_->setValue(form.hotx);
    if (follows(&CursorForm::hoty)) hoty_->setValue(form.hoty);
    if (follows(&CursorForm::speed)) speed_->setValue(form.speed);
    refreshing_ = false;
}

// After any change, undo or redo: untouched controls and the picture set follow the record, a
// rename retitles the window, and it closes when the cursor is gone.
void CursorEditor::Refresh() {
    const Project& project = document_.project();
    // The window closes when it never had a slot, when the project is closed, or when the slot's
    // name has been emptied.
    if (slot_ < 0 || !project.IsOpen() || project.cursors[slot_].name.empty()) {
        CloseDocumentWindow(this);
        return;
    }
    const tcursorrec& now = project.cursors[slot_];
    // The cursor was renamed elsewhere: the window takes the new name, so the title and Entry
    // follow it.
    if (now.name != name_) {
        name_ = now.name;
        setWindowTitle(Q(name_) + " - Cursor editor");
    }
    const CursorForm fresh = CursorFormOf(now);
    // The controls are read before SetControls changes them, so Follows compares against what the
    // author saw. Reshown then gets the fresh record, the old reading and the new one.
    const CursorForm before = Form();
    SetControls(fresh, &before);
    edits_.Reshown(fresh, before, Form());
    PictureSet set;
    // A failed load counts as an empty set, without the warning that LoadSet gives.
    try {
        set = project.package->LoadPictures(Entry());
    } catch (const std::exception&) {
    }
    // Only a different set resets the preview to image 0. An unchanged set keeps the current frame
    // when an unrelated record changes.
    if (!(set == set_)) {
        set_ = std::move(set);
        ShowImage(0);
    }
}

void CursorEditor::ShowImage(int index) {
    const int count = static_cast<int>(set_.items.size());
    // Clamped into range: with 4 images, ShowImage(7) shows index 3 and the counter reads "4 / 4",
    // and ShowImage(-1) shows index 0. An empty set keeps index 0.
    index_ = count == 0 ? 0 : std::clamp(index, 0, count - 1);
    noimages_->setVisible(count == 0);
    counter_->setText(count == 0 ? "0 / 0"
                                 : QString::number(index_ + 1) + " / " + QString::number(count));
    UpdateButtons();
    preview_->update();
}

void CursorEditor::UpdateButtons() {
    const int count = static_cast<int>(set_.items.size());
    // While the animation box is checked, both step buttons are disabled and only the timer
    // changes the frame.
    const bool stepping = !animate_->isChecked();
    previous_->setEnabled(stepping && count > 0 && index_ > 0);
    next_->setEnabled(stepping && count > 0 && index_ < count - 1);
}

void CursorEditor::SetAnimated(bool on) {
    // The speed is the interval in milliseconds. Speed 0 gives nothing, so the timer stops even
    // when the box is checked.
    const std::optional<int> interval = AnimationInterval(speed_->value());
    if (on && interval) {
        // The timer restarts only when it is stopped or its interval differs, so a repeated call
        // with the same speed leaves the running timer alone.
        if (!animation_.isActive() || animation_.interval() != *interval)
            animation_.start(*interval);
    } else {
        animation_.stop();
    }
    UpdateButtons();
}

void CursorEditor::EditSprite() {
    // The picture set is reloaded as soon as Edit returns, so the preview shows what the sprite
    // editor wrote.
    dialogs_.sprite->Edit(Entry());
    LoadSet();
}

CursorForm CursorEditor::Form() const {
    // A box still showing what was filled in keeps those bytes; one showing the record keeps
    // the record's.
    const std::string& shown = edits_.shown().name;
    std::string name = StoredText(nameedit_->text(), shown);
    if (name != shown && slot_ >= 0)
        name = StoredText(nameedit_->text(), document_.project().cursors[slot_].name);
    return {name, hotx_->value(), hoty_->value(), speed_->value()};
}

void CursorEditor::Accept() {
    // Without a slot there is no record to store into.
    if (slot_ < 0) {
        CloseDocumentWindow(this);
        return;
    }
    Project& project = document_.project();
    const tcursorrec now = project.cursors[slot_];
    const CursorForm form = Form();
    // The rename is checked only when the name box was touched and differs from the record. A
    // problem shows a warning and keeps the window open.
    if (edits_.Touched(&CursorForm::name, form) && form.name != now.name) {
        if (auto problem = RenameProblem(project, Table::Cursors, slot_, form.name)) {
            QMessageBox::warning(this, windowTitle(), Q(*problem));
            return;
        }
    }
    // The shown values and the form are each stored over the current record, so that
    // StoreChangedFields works on whole records that differ only in the form's fields.
    const tcursorrec after = StoreChangedFields(StoreCursorForm(now, edits_.shown()),
                                                StoreCursorForm(now, form), now);
    // A rename goes through RenameItem together with the record change, so the rename and the
    // other fields form one step. A false return keeps the window open.
    if (after.name != now.name) {
        ChangedRecords edits;
        edits.cursors.emplace(slot_, after);
        if (!RenameItem(this, document_, {RenameKind::Cursor, now.name, after.name, slot_},
                        std::move(edits), "Cursor editor of " + Q(now.name)))
            return;
    } else if (!(after == now)) {
        auto group = std::make_unique<ChangeGroupCommand>("Cursor editor of " + Q(name_));
        group->Add(RecordChange(project, CursorRef(slot_), after));
        if (!PushCommand(this, document_, std::move(group))) return;
    }
    CloseDocumentWindow(this);
}

CursorPreview::CursorPreview(CursorEditor& editor) : editor_(editor) {
    setObjectName("preview");
    setFixedSize(kCursorPreviewSize, kCursorPreviewSize);
    // Mouse tracking delivers moves without a pressed button, so the pointer shape can change when
    // hovering over the marker.
    setMouseTracking(true);
}

QImage CursorPreview::Shown() const {
    if (editor_.set_.items.empty()) return {};
    // index_ is always in range here, because every path that replaces set_ goes through
    // ShowImage, which clamps.
    return DrawnPicture(editor_.set_.items[static_cast<std::size_t>(editor_.index_)]);
}

PreviewOffset CursorPreview::Offset() const {
    QImage image = Shown();
    // With an empty set the null image is 0 × 0, so the offset is the preview's centre, (24, 24).
    return CursorImageOffset(image.width(), image.height());
}

void CursorPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The whole preview is cleared on each paint, so the previous frame and marker do not remain.
    painter.fillRect(rect(), palette().window());
    if (editor_.set_.items.empty()) return;
    const PreviewOffset offset = Offset();
    painter.drawImage(offset.x, offset.y, Shown());
    if (!editor_.marker_.isNull())
        painter.drawImage(offset.x + editor_.hotx_->value() - kMarkerReach,
                          offset.y + editor_.hoty_->value() - kMarkerReach, editor_.marker_);
}

void CursorPreview::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // A drag starts only when the press lands within kMarkerReach of the hotspot on both axes.
    movinghotspot_ = OnHotspotMarker(at.x(), at.y(), Offset(), editor_.hotx_->value(),
                                     editor_.hoty_->value());
}

void CursorPreview::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const PreviewOffset offset = Offset();
    if (movinghotspot_) {
        // The hotspot becomes the pointer position relative to the image: the pointer at (30, 20)
        // with offset (8, 8) gives (22, 12). The boxes' valueChanged then repaints the preview.
        editor_.hotx_->setValue(at.x() - offset.x);
        editor_.hoty_->setValue(at.y() - offset.y);
    }
    // The move shape shows while dragging and while hovering over the marker; otherwise the arrow
    // shows.
    const bool over = movinghotspot_ || OnHotspotMarker(at.x(), at.y(), offset,
                                                        editor_.hotx_->value(),
                                                        editor_.hoty_->value());
    setCursor(over ? Qt::SizeAllCursor : Qt::ArrowCursor);
}

void CursorPreview::mouseReleaseEvent(QMouseEvent*) {
    // Releasing ends the drag. A later move only updates the pointer shape.
    movinghotspot_ = false;
}

}  // namespace ondrel::editor
