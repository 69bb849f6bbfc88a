/*
 * Lists the object's package entries and the window's pending sounds on the Resources page, and
 * lets the author add, delete, rename and open them. FillResources reloads the stored wave set and
 * then calls ShowResources, which rebuilds resources_ and the list widget from the package's entry
 * names plus waves_, and then refills the choosers. Changes to files reach the package at once
 * through undoable commands (TryPush, RenameItem). Changes to sounds only touch waves_. Row i of
 * the list widget shows resources_[i], so every handler that takes a selected row checks it
 * against resources_.size() first.
 */
#include "object/object_editor.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QStyle>
#include <algorithm>

#include "commands/delete_entries_command.h"
#include "commands/put_entry_command.h"
#include "dialogs/rename_question.h"
#include "object/object_controls.h"
#include "text/qt_text.h"

// The Resources page: the object's files and sounds.

namespace ondrel::editor {

using namespace object_controls;

// The package's files and the window's sounds; sounds the author has not changed follow the
// package.
void ObjectEditor::FillResources() {
    try {
        WaveSet stored = project_.package->LoadWaves(ObjectFolder(name_) + "waves.dxw");
        // waves_ takes the reloaded set only while it still equals the last stored set, so sounds
        // the author has pending survive a reload; storedwaves_ then becomes the baseline for the
        // next comparison.
        if (waves_ == storedwaves_) waves_ = stored;
        storedwaves_ = std::move(stored);
    } catch (const std::exception& e) {
        // On a load failure both waves_ and storedwaves_ keep their old values and the list is not
        // rebuilt.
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
    // Skips the rebuild, and so keeps the current selection, when the computed list is unchanged
    // and the widget still has one row per resource; if the row count has drifted, the widget is
    // rebuilt anyway.
    if (fresh == resources_ && resources_list_->count() == int(fresh.size())) return;
    resources_ = std::move(fresh);
    resources_list_->clear();
    const QStyle* look = style();
    // Sounds get the volume icon and files get the file icon; the order of resources_ is the row
    // order.
    for (const auto& resource : resources_) {
        auto* line = new QListWidgetItem(
            look->standardIcon(resource.wave ? QStyle::SP_MediaVolume : QStyle::SP_FileIcon),
            Q(resource.name));
        resources_list_->addItem(line);
    }
    // The choosers are refilled after every rebuild, so they offer the same names as the list.
    FillChoosers();
}

void ObjectEditor::AddSprite() {
    if (slot_ < 0) return;
    const std::string file = NewSpriteName(resources_);
    const std::string entry = ObjectFolder(name_) + file;
    // An empty picture set is put under the new name as an undoable command first; the sprite
    // editor opens on it only if that push succeeded.
    if (!TryPush(PutPictures(project_, entry, {}, "Add sprite"))) return;
    dialogs_.sprite->Edit(entry);
}

void ObjectEditor::AddSound() {
    if (slot_ < 0) return;
    QFileDialog dialog(this, "Add sound", QString(), "Wave sounds (*.wav)");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A cancelled dialog or an empty selection returns with nothing changed.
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
    // The bytes read from the file are checked, not its extension, so a renamed non-wave file is
    // refused here.
    if (!IsWaveFile(wave.wav)) {
        QMessageBox::critical(this, windowTitle(), path + " is not a RIFF WAVE file");
        return;
    }
    // The name is checked against every listed resource, files and sounds alike, so a new sound
    // cannot take a sprite's name.
    for (const auto& resource : resources_) {
        if (resource.name == wave.name) {
            QMessageBox::warning(this, windowTitle(),
                                 "There is already a resource named " + Q(wave.name));
            return;
        }
    }
    // The sound goes only into waves_; no command is pushed for it.
    waves_.items.push_back(std::move(wave));
    ShowResources();
}

void ObjectEditor::DeleteSelected() {
    std::vector<Resource> chosen;
    // Rows beyond resources_.size() are skipped, so a widget row without a matching resource is
    // never deleted.
    for (int row = 0; row < resources_list_->count(); ++row)
        if (resources_list_->item(row)->isSelected() && row < int(resources_.size()))
            chosen.push_back(resources_[row]);
    if (chosen.empty()) return;
    if (QMessageBox::question(this, windowTitle(), "Delete selected resources ?",
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    std::vector<std::string> entries;
    // Works on a copy so that, if the delete command is refused, waves_ still holds the sounds as
    // well as the files.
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
    // Sounds are dropped only after the file deletion has been pushed or when there were no files
    // to delete.
    waves_ = std::move(waves);
    ShowResources();
}

void ObjectEditor::RenameSelected() {
    const int row = resources_list_->currentRow();
    if (row < 0 || row >= int(resources_.size())) return;
    const Resource old = resources_[row];
    // When the typed text comes back as the old name, nothing is renamed.
    const std::string newname = StoredText(resname_->text(), old.name);
    if (newname == old.name) return;
    if (auto problem = ResourceRenameProblem(resources_, old.name, newname)) {
        QMessageBox::warning(this, windowTitle(), Q(*problem));
        return;
    }
    // A sound rename edits only waves_ (every item carrying the old name takes the new one), then
    // reselects the same row, because the rebuild keeps the order.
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
    // If RenameItem declines or fails, the form's choosers are left untouched.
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
        // sprite_ and extmask_ follow the rename only when SpriteFolder for resobject resolves to
        // this object's folder; the other choosers always follow. For example, with resobject
        // pointing at a folder other than this one, a sprite_ choice "a.dxg" stays put when this
        // object's a.dxg is renamed.
        const bool shared = box == sprite_ || box == extmask_;
        if (value == old.name && (!shared || SpriteFolder(name_, pending.resobject) == folder))
            Choose(box, newname);
    }
    refreshing_ = false;
    // The renamed row is found by its text because the list was rebuilt; if several rows match,
    // the last one stays current.
    for (int i = 0; i < resources_list_->count(); ++i)
        if (resources_list_->item(i)->text() == Q(newname)) resources_list_->setCurrentRow(i);
}

void ObjectEditor::OpenResource() {
    const int row = resources_list_->currentRow();
    if (row < 0 || row >= int(resources_.size())) return;
    const Resource& resource = resources_[row];
    // Only picture sets (".dxg") open in the sprite editor; sounds and other files do nothing.
    if (resource.wave || !resource.name.ends_with(".dxg")) return;
    dialogs_.sprite->Edit(ObjectFolder(name_) + resource.name);
}

}  // namespace ondrel::editor
