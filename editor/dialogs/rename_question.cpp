/*
 * Asks how far a rename reaches and pushes it as one undo step: lint finds the other places naming
 * the item, the author picks everywhere, only this, or cancel, and the resulting records become a
 * rename command, grouped after an optional first change.
 */
#include "dialogs/rename_question.h"

#include <QMessageBox>
#include <QPushButton>

#include "commands/change_group_command.h"
#include "commands/project_document.h"
#include "commands/rename_item_command.h"
#include "lint/rename_everywhere.h"

namespace ondrel::editor {

RenameReach AskRenameReach(QWidget* parent, const ItemRename& rename,
                           const std::vector<std::string>& places) {
    QMessageBox box(QMessageBox::Question, parent ? parent->windowTitle() : QString(),
                    QString::fromStdString("Rename " + rename.oldname + " to " + rename.newname +
                                           " ?"),
                    QMessageBox::Cancel, parent);
    QString lines = "Also named by:";
    for (const std::string& place : places) lines += "\n" + QString::fromStdString(place);
    box.setInformativeText(lines);
    QPushButton* everywhere = box.addButton("Rename everywhere", QMessageBox::AcceptRole);
    QPushButton* only = box.addButton("Rename only this", QMessageBox::AcceptRole);
    box.setDefaultButton(everywhere);
    box.exec();
    // Both added buttons share AcceptRole, so the choice is told apart by the clicked button;
    // anything else, Cancel included, gives Cancel.
    if (box.clickedButton() == everywhere) return RenameReach::Everywhere;
    if (box.clickedButton() == only) return RenameReach::OnlyThis;
    return RenameReach::Cancel;
}

bool RenameItem(QWidget* parent, ProjectDocument& document, const ItemRename& rename,
                ChangedRecords edits, const QString& text, std::unique_ptr<ProjectCommand> first) {
    const Project& project = document.project();
    // With no other place naming the item there is nothing to ask, and the rename goes ahead as
    // everywhere.
    bool everywhere = true;
    if (const auto places = lint::PlacesNaming(project, rename); !places.empty()) {
        const RenameReach reach = AskRenameReach(parent, rename, places);
        if (reach == RenameReach::Cancel) return false;
        everywhere = reach == RenameReach::Everywhere;
    }
    // Building the records or the command can throw; the message is shown and nothing is pushed,
    // so the document stays unchanged.
    try {
        const ChangedRecords records =
            lint::RenameRecords(project, rename, everywhere, std::move(edits));
        auto command = std::make_unique<RenameItemCommand>(project, rename, records, text);
        // The group holds `first` before the rename, so a single undo reverts both.
        if (first) {
            auto group = std::make_unique<ChangeGroupCommand>(text);
            group->Add(std::move(first));
            group->Add(std::move(command));
            document.Push(std::move(group));
        } else {
            document.Push(std::move(command));
        }
    } catch (const std::exception& e) {
        QMessageBox::critical(parent, parent ? parent->windowTitle() : QString(),
                              QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

}  // namespace ondrel::editor
