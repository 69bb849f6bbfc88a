// The room editor's "Resources" tab: the room folder's files, added, opened, renamed and deleted
// in the package at once.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QStyle>
#include <algorithm>

#include "commands/delete_entries_command.h"
#include "commands/put_entry_command.h"
#include "dialogs/rename_question.h"
#include "project/items.h"
#include "room/form_controls.h"
#include "room/room_editor.h"

namespace ondrel::editor {
using namespace form;
namespace {

// Classifies a file by its lower-cased extension, setting the icon through the reference and
// returning the tooltip text; for example "Hall.DXG" gets the desktop icon and "picture set", and
// an unknown extension gets the file icon and "other".
QString FileIconKind(const QString& name, QStyle* style, QIcon& icon) {
    QString lower = name.toLower();
    if (lower.endsWith(".dxg")) {
        icon = style->standardIcon(QStyle::SP_DesktopIcon);
        return "picture set";
    }
    if (lower.endsWith(".wav") || lower.endsWith(".mid") || lower.endsWith(".mp3")) {
        icon = style->standardIcon(QStyle::SP_MediaVolume);
        return "sound";
    }
    icon = style->standardIcon(QStyle::SP_FileIcon);
    return "other";
}

}  // namespace

void RoomEditor::RefreshResources() {
    std::vector<std::string> files;
    try {
        // The room's folder in the package is named after the room, joined with a backslash.
        files = document_.project().package->ListFolders("rooms\\" + draft_.name);
    } catch (const std::exception&) {
        files.clear();  // an unreadable package lists nothing; the error shows on saving
    }
    std::vector<std::string> pictures;
    // Only picture sets are offered as background or walk mask.
    for (const auto& file : files)
        if (Q(file).toLower().endsWith(".dxg")) pictures.push_back(file);
    // Picture sets deleted here stay choosable, as the record may still name them.
    for (const std::string& kept : deletedpictures_)
        if (std::find(pictures.begin(), pictures.end(), kept) == pictures.end())
            pictures.push_back(kept);
    std::vector<std::string> shown;
    for (int i = 0; i < resources_->count(); ++i) shown.push_back(NameOfLine(resources_->item(i)));
    // The list is rebuilt only when the names differ, so an unchanged folder keeps the user's
    // selection; signals stay blocked meanwhile.
    if (shown != files) {
        QSignalBlocker block(resources_);
        resources_->clear();
        for (const std::string& file : files) {
            QIcon icon;
            QString kind = FileIconKind(Q(file), style(), icon);
            AddNameLine(resources_, file, icon);
            resources_->item(resources_->count() - 1)->setToolTip(kind);
        }
    }
    // FillChoice also receives the record's current value, so the combo can show it among the
    // choices.
    FillChoice(background_box_, pictures, draft_.background);
    FillChoice(walkmask_, pictures, draft_.walkmask);
}

void RoomEditor::AddResource() {
    // Ignored without a room. The new name avoids the names the list shows at this moment.
    if (slot_ < 0) return;
    std::vector<std::string> files;
    for (int i = 0; i < resources_->count(); ++i) files.push_back(NameOfLine(resources_->item(i)));
    std::string entry = Folder() + NewPictureSetName(files);
    try {
        // On failure a message shows and no picture editor opens.
        document_.Push(PutPictures(document_.project(), entry, PictureSet{}, "Add picture set"));
    } catch (const std::exception& error) {
        QMessageBox::critical(this, Caption(), QString::fromUtf8(error.what()));
        return;
    }
    // The new, empty set opens in the sprite editor at once.
    dialogs_.sprite->Edit(entry);
}

void RoomEditor::OpenResource() {
    QListWidgetItem* item = resources_->currentItem();
    // Only picture sets open; with no current item nothing happens.
    if (!item || !item->text().toLower().endsWith(".dxg")) return;
    dialogs_.sprite->Edit(Folder() + NameOfLine(item));
}

void RoomEditor::RenameResource() {
    QListWidgetItem* item = resources_->currentItem();
    if (slot_ < 0 || !item) return;
    std::string oldname = NameOfLine(item);
    std::string newname = StoredText(resourcename_->text(), oldname);
    // Nothing happens on an empty or unchanged name.
    if (newname.empty() || newname == oldname) return;
    // A name already in the list is refused before anything changes.
    for (int i = 0; i < resources_->count(); ++i)
        if (NameOfLine(resources_->item(i)) == newname) {
            QMessageBox::critical(this, Caption(),
                                  Q("The room's folder already holds " + newname + "."));
            return;
        }
    ItemRename rename{RenameKind::PictureSet, oldname, newname};
    rename.folder = Folder();
    RenameItem(this, document_, rename, {}, "Rename resource");
}

void RoomEditor::DeleteResources() {
    std::vector<std::string> names, pictures;
    for (QListWidgetItem* item : resources_->selectedItems()) {
        // The delete command gets full package paths, while picture sets are also remembered by
        // bare name.
        names.push_back(Folder() + NameOfLine(item));
        if (item->text().toLower().endsWith(".dxg")) pictures.push_back(NameOfLine(item));
    }
    // Checked after collecting, so with no room or no selection nothing is asked.
    if (slot_ < 0 || names.empty()) return;
    if (QMessageBox::question(this, Caption(), "Delete selected resources ?",
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // Each deleted picture set is remembered once, so RefreshResources keeps it choosable.
    for (const std::string& picture : pictures)
        if (std::find(deletedpictures_.begin(), deletedpictures_.end(), picture) ==
            deletedpictures_.end())
            deletedpictures_.push_back(picture);
    try {
        // The deletion goes through the document as one command named "Delete resources".
        document_.Push(
            std::make_unique<DeleteEntriesCommand>(document_.project(), names, "Delete resources"));
    } catch (const std::exception& error) {
        QMessageBox::critical(this, Caption(), QString::fromUtf8(error.what()));
    }
}

}  // namespace ondrel::editor
