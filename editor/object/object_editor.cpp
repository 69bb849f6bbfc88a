/*
 * Edits one object record through a form of controls and a preview of its pictures. Load fills the
 * controls from the record and tells edits_ what was shown. Refresh runs on every document change
 * and resets only the controls that still follow the record. Form reads the controls back into an
 * ObjectForm. Accept stores the changed fields and any changed sounds as one command, going
 * through RenameItem when the name changed, and then closes. refreshing_ is set while the window
 * fills its own controls, so WalkLeftChosen ignores those fills. slot_ is the record's index, or
 * -1 when the object was not found.
 */
#include "object/object_editor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <algorithm>
#include <filesystem>

#include "commands/change_group_command.h"
#include "commands/delete_entries_command.h"
#include "commands/put_entry_command.h"
#include "commands/record_command.h"
#include "dialogs/rename_question.h"
#include "object/marker_picture.h"
#include "object/object_controls.h"
#include "object/object_preview.h"
#include "text/qt_text.h"
#include "window_kit/changed_fields.h"

namespace ondrel::editor {

using namespace object_controls;

ObjectEditor::ObjectEditor(ProjectDocument& document, EditorDialogs& dialogs, std::string name,
                           const std::string& programfolder, QWidget* parent)
    : QWidget(parent),
      document_(document),
      project_(document.project()),
      dialogs_(dialogs),
      name_(std::move(name)) {
    // The marker pictures are read from the program folder; a missing file gives a null image.
    const std::filesystem::path folder(programfolder);
    preview_ = new ObjectPreview(LoadMarkerPicture(Q((folder / "hotspot.bmp").string())),
                                 LoadMarkerPicture(Q((folder / "depthborder.bmp").string())));
    preview_->setObjectName("preview");
    // BuildControls creates every widget that Connect and Load use, so it must run first.
    BuildControls();
    Connect();
    Load();
}

void ObjectEditor::Load() {
    // The record is found by name. If it is not found (-1), every child except Cancel is disabled,
    // so the window can only be closed.
    slot_ = FindSlot(project_.objects, name_);
    if (slot_ < 0) {
        for (QWidget* child : findChildren<QWidget*>())
            if (child->objectName() != "cancel") child->setEnabled(false);
        return;
    }
    // While this is set, handlers that check refreshing_ treat the fills below as the window's own
    // and do nothing.
    refreshing_ = true;
    const tobjrec& record = project_.objects[slot_];
    // The cursor list is filled before SetControls, so the record's cursor can be chosen among the
    // entries.
    FillCursors(record.cursor);
    FillResources();
    const ObjectForm form = FormOf(record);
    // A null current sets every control; SetControls also runs FillChoosers before the sprite
    // choices are set.
    SetControls(form, nullptr);
    ShowKind(record.kind);
    // Records both the filled form and the form the controls read back; Refresh and Accept compare
    // against this base.
    edits_.Shown(form, Form());
    refreshing_ = false;
    // The preview is chosen after refreshing_ is cleared, from the entry that ShowKind selected in
    // the preview chooser.
    ChoosePreview();
}

// After any change of the project: controls the author has not touched follow the record, the
// others keep what the author typed; the resource list follows the package. The window stays
// on its slot, so a rename elsewhere retitles it; it closes when the object is gone.
void ObjectEditor::Refresh() {
    // A window that is closing, or one with no object, ignores the change.
    if (closing_ || slot_ < 0) return;
    const tobjrec& record = project_.objects[slot_];
    // A closed project or a slot whose name has been cleared means the object is gone.
    if (!project_.IsOpen() || record.name.empty()) {
        CloseWindow();
        return;
    }
    // The window keeps its slot, so a rename made elsewhere shows up as a new name in the same
    // slot.
    if (record.name != name_) {
        name_ = record.name;
        setWindowTitle(Q(name_) + " - Object editor");
    }
    refreshing_ = true;
    FillResources();
    // fresh is the record as it is now and before is the controls as they stood. SetControls
    // checks both per field through edits_.Follows, and Reshown then updates the base.
    const ObjectForm fresh = FormOf(record);
    const ObjectForm before = Form();
    SetControls(fresh, &before);
    edits_.Reshown(fresh, before, Form());
    refreshing_ = false;
    // The same chooser's pictures are reloaded, since the file or folder behind them may have
    // changed.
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
    // On a refresh, a changed resource object refills the sprite choosers, because their folder
    // depends on it; on a full set, FillChoosers runs once further down.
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
    // The button ids are the Collision values (kCollisionIds), so the enum value picks the radio
    // button.
    if (changed(&ObjectForm::collision)) collision_->button(int(f.collision))->setChecked(true);
    // One of the two depth radios is checked, and Form reads constdepth back from constant_.
    if (changed(&ObjectForm::constdepth)) (f.constdepth ? constant_ : byborder_)->setChecked(true);
    number(&ObjectForm::depth, depth_);
    number(&ObjectForm::border, border_);
    number(&ObjectForm::behinddepth, behinddepth_);
    number(&ObjectForm::frontdepth, frontdepth_);
    flag(&ObjectForm::animated, animated_);
    // Set here as well as by the toggled signal, because setChecked with an unchanged value emits
    // no toggled.
    interval_->setEnabled(animated_->isChecked());
    number(&ObjectForm::alpha, alpha_);
    number(&ObjectForm::imagespeed, imagespeed_);
    number(&ObjectForm::interval, interval_);
    // On a full set the choosers are filled before their values are chosen; Choose would otherwise
    // find no item.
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
    // Redraws once at the end, so the markers match the hotspot and depth mode even where no
    // signal fired.
    RedrawMarkers();
}

ObjectForm ObjectEditor::Form() const {
    // With no slot, a default record stands in for the current one.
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
    // checkedId returns the Collision value that was given as the button's id, or -1 when no
    // button is checked.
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

// Any kind other than subject, character or weapon is handled as a plain object.
void ObjectEditor::ShowKind(const std::string& kind) {
    const bool subject = kind == "subject", character = kind == "character";
    const bool weapon = kind == "weapon", object = !subject && !character && !weapon;
    // Row visibility: the inventory hotspot only for subjects, walk speed only for characters, the
    // main sprite for every kind but characters, the inventory and drop sprites for subjects and
    // weapons, and the walk and stand sprites for characters and weapons.
    mainform_->setRowVisible(invhotspot_, subject);
    mainform_->setRowVisible(walkspeed_, character);
    spriteform_->setRowVisible(sprite_, !character);
    for (QComboBox* box : {invsprite_, dropsprite_})
        spriteform_->setRowVisible(box, subject || weapon);
    for (QComboBox* box :
         {walkleft_, walkright_, walkup_, walkdown_, standleft_, standright_, standup_, standdown_})
        spriteform_->setRowVisible(box, character || weapon);
    // The entries line up by index with the choosers that ChoosePreview picks from.
    previewchooser_->clear();
    if (subject) previewchooser_->addItems({"Room", "Inventory", "Drop"});
    if (character) previewchooser_->addItems({"Walk left", "Walk right", "Walk up", "Walk down"});
    previewchooser_->setVisible(!object);
    // The first entry is chosen, or none when the list is empty.
    previewchooser_->setCurrentIndex(previewchooser_->count() > 0 ? 0 : -1);
}

void ObjectEditor::FillCursors(const std::string& cursor) {
    cursor_->clear();
    // Cursor slots with empty names are left out.
    for (const auto& record : project_.cursors.stored_slots())
        if (!record.name.empty()) AddChoice(cursor_, record.name);
    Choose(cursor_, cursor);
}

// Every sprite chooser offers the object's picture sets; "Sprite :" and "External mask :" those
// of the folder that the player takes them from.
void ObjectEditor::FillChoosers() {
    // own is the sprites among this object's resources. shared is the sprites of the folder the
    // resource object points to, or own when that folder is the object's own.
    std::vector<std::string> own = SpriteNames(resources_);
    std::vector<std::string> shared = own;
    const std::string from = SpriteFolder(name_, Form().resobject);
    if (from != ObjectFolder(name_)) {
        // If the package listing fails, Sprite and External mask offer only their kept choices.
        try {
            shared = SpriteNames(ResourceList(project_.package->EntryNames(), from, {}));
        } catch (const std::exception&) {
            shared.clear();
        }
    }
    // refreshing_ is restored rather than cleared, because this runs inside Load and Refresh as
    // well as from buttons.
    const bool was = refreshing_;
    refreshing_ = true;
    for (QComboBox* box : {sprite_, extmask_, invsprite_, dropsprite_, walkleft_, walkright_,
                           walkup_, walkdown_, standleft_, standright_, standup_, standdown_}) {
        // The current choice is read before clear() and chosen again after the refill.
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
    // The preview chooser's index maps onto choosers in ShowKind's order. A subject has Room,
    // Inventory and Drop; a character has the four walks; every other kind previews Sprite.
    const std::string kind = slot_ >= 0 ? project_.objects[slot_].kind : std::string();
    const int at = previewchooser_->currentIndex();
    QComboBox* source = sprite_;
    if (kind == "subject") {
        QComboBox* choosers[] = {sprite_, invsprite_, dropsprite_};
        // With no entry chosen (-1), a subject keeps the main sprite.
        if (at >= 0) source = choosers[at];
    } else if (kind == "character") {
        QComboBox* choosers[] = {walkleft_, walkright_, walkup_, walkdown_};
        // A character with nothing chosen falls back to walk left (index 0).
        source = choosers[std::max(at, 0)];
    }
    ShowPreview(source);
}

void ObjectEditor::ShowPreview(QComboBox* chooser) {
    // Remembered so that Refresh and BrowseResObject can reload the same chooser.
    previewsource_ = chooser;
    const std::string file = Chosen(chooser);
    PictureSet set;
    if (!file.empty()) {
        const std::string resobject = Form().resobject;
        // Only the main sprite is read from the resource object's folder; every other chooser
        // reads from the object's own folder, as in FillChoosers.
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
    // The frame is clamped into 0..count-1, or to 0 when there are no pictures. For example, 5
    // frames and frame 7 give 4, shown as "5 / 5".
    frame = std::clamp(frame, 0, std::max(count - 1, 0));
    if (frame != preview_->frame()) preview_->SetFrame(frame);
    frames_->setText(QString("%1 / %2").arg(frame + 1).arg(count));
    // The step buttons work only while not animating and with at least one picture, and never past
    // either end.
    const bool stepping = !animate_->isChecked() && count > 0;
    prevframe_->setEnabled(stepping && frame > 0);
    nextframe_->setEnabled(stepping && frame < count - 1);
}

void ObjectEditor::RedrawMarkers() {
    preview_->SetHotspot(hotspotx_->value(), hotspoty_->value());
    // A border is passed only in by-border depth mode; otherwise the preview gets none.
    preview_->SetBorder(byborder_->isChecked() ? std::optional<int>(border_->value())
                                               : std::nullopt);
}

void ObjectEditor::Animate(bool on) {
    // A period of 0 stops the pictures.
    if (on && imagespeed_->value() > 0)
        animation_.start(imagespeed_->value());
    else
        animation_.stop();
    // Runs again so the step buttons' enabled state matches the animation state.
    ShowFrame(preview_->frame());
}

void ObjectEditor::Center() {
    const PictureSet& set = preview_->set();
    if (set.items.empty()) {
        QMessageBox::critical(this, "Error", "There is no or empty sprite for this object");
        return;
    }
    // Halves the first picture's size: 64x48 gives a hint of 32,24, and integer division rounds
    // odd sizes down.
    PictureSize size = SizeOfPicture(set.items.front());
    hintx_->setValue(size.width / 2);
    hinty_->setValue(size.height / 2);
}

void ObjectEditor::BrowseResObject() {
    // A cancelled pick returns nothing and changes nothing.
    if (auto chosen = dialogs_.picker->Choose()) {
        resobject_->setText(Q(*chosen));
        // The choosers and the preview both depend on the resource object, so both are refreshed.
        FillChoosers();
        if (previewsource_) ShowPreview(previewsource_);
    }
}

void ObjectEditor::OpenScript() {
    if (slot_ < 0) return;
    // editscript is a callback that may be unset, in which case only a status message is shown.
    if (!dialogs_.editscript) {
        Status("The script editor is not built yet");
        return;
    }
    dialogs_.editscript(slot_);
}

// A character's walk-left choice is the sprite it starts with: stored at once.
void ObjectEditor::WalkLeftChosen() {
    // Fills made by the window itself, and a missing object, are ignored.
    if (refreshing_ || slot_ < 0) return;
    if (project_.objects[slot_].kind == "character") {
        tobjrec record = WithWalkLeftSprite(project_.objects[slot_], Chosen(walkleft_));
        try {
            // The last argument is a key built from this window's address, so it differs between
            // open windows.
            document_.SetRecord(
                ObjectRef(slot_), record, "Walk left sprite of " + Q(name_),
                "object/walkleftsprite/" + QString::number(reinterpret_cast<quintptr>(this)));
        } catch (const std::exception& e) {
            QMessageBox::critical(this, windowTitle(), Q(e.what()));
        }
    }
    // The preview follows the new choice for every kind.
    ChoosePreview();
}

void ObjectEditor::Accept() {
    // With no object, OK only closes the window.
    if (slot_ < 0) {
        CloseWindow();
        return;
    }
    const tobjrec& now = project_.objects[slot_];
    const ObjectForm form = Form();
    // The name is checked only when the author edited it and it differs from the record; a refusal
    // keeps the window open with its edits.
    if (edits_.Touched(&ObjectForm::name, form) && form.name != now.name) {
        if (auto problem = ObjectNameProblem(project_, slot_, form.name)) {
            QMessageBox::warning(this, windowTitle(), Q(*problem));
            return;
        }
    }
    // Built from the record as it stands, the form as first shown and the form now, so fields the
    // author left alone keep the record's present values.
    const tobjrec after =
        StoreChangedFields(StoreForm(now, edits_.shown()), StoreForm(now, form), now);
    const bool renamed = after.name != now.name;
    const std::string oldfolder = ObjectFolder(now.name), newfolder = ObjectFolder(after.name);
    // The folder moves only for a rename whose old folder has entries.
    const bool movefolder = renamed && !EntriesInFolder(project_, oldfolder).empty();
    // The sounds go into the folder as it is before the move, which then takes them along.
    std::unique_ptr<ProjectCommand> waves;
    // Sounds are stored only when the window's set differs from what the project holds.
    if (!(waves_ == storedwaves_))
        waves = PutWaves(project_, (movefolder ? oldfolder : newfolder) + "waves.dxw", waves_,
                         QString());
    if (renamed) {
        ChangedRecords edits;
        edits.objects.emplace(slot_, after);
        // A rename goes through RenameItem, carrying the record and the sounds; a false return
        // keeps the window open.
        if (!RenameItem(this, document_, {RenameKind::Object, now.name, after.name, slot_},
                        std::move(edits), "Object editor of " + Q(name_), std::move(waves)))
            return;
    } else {
        // Without a rename, the sound and record changes form one group. An empty group is not
        // pushed, and a failed push keeps the window open.
        auto group = std::make_unique<ChangeGroupCommand>("Object editor of " + Q(name_));
        if (waves) group->Add(std::move(waves));
        if (!(after == now)) group->Add(RecordChange(project_, ObjectRef(slot_), after));
        if (!group->empty() && !TryPush(std::move(group))) return;
    }
    CloseWindow();
}

void ObjectEditor::Status(const QString& text) {
    // Walks up the parents to the first main window and shows the text for 5000 ms; with no main
    // window the message is dropped.
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        if (auto* frame = qobject_cast<QMainWindow*>(up)) {
            frame->statusBar()->showMessage(text, 5000);
            return;
        }
    }
}

// Push errors become a message box and a false result, so callers can keep the window open.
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
    // closing_ guards against running twice and also makes later Refresh calls return at once.
    if (closing_) return;
    closing_ = true;
    animation_.stop();
    // Inside an MDI area the sub-window is closed, so its frame goes too; otherwise the widget
    // itself is closed.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

}  // namespace ondrel::editor
