#pragma once

// "Script editor": the ten events of one object and their actions, edited on a working copy
// that OK writes back as one step of undo.

#include <QDialog>
#include <string>
#include <vector>

#include "commands/project_document.h"
#include "project/script_events.h"
#include "script/script_page_view.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QStackedWidget;

namespace ondrel::editor {

struct EditorDialogs;

class ScriptEditor : public QDialog {
    Q_OBJECT

  public:
    ScriptEditor(ProjectDocument& document, EditorDialogs& dialogs, QWidget* parent = nullptr);

    // Shows the dialog modally on the events of the object in `slot`; Rejected at once when the
    // slot holds no object.
    int Edit(int slot);

    const ScriptEvents& workEvents() const { return workevents_; }
    ScriptPageView* page(int number) const { return pages_.at(number); }

  private:
    void Refresh();
    void ShowSelectedAction();
    void ShowPage(int number);
    void OnEventRow();
    void OnActionRow();
    void AddEventOf(const std::string& word);
    void DeleteEvent();
    void EditEventParameters();
    void ShowPalette();
    void AddAction(const std::string& command);
    void MoveAction(bool up);
    void DeleteAction();
    void StorePage(bool always);
    void Ok();
    void SetStatus(const QString& text);
    teventrec* SelectedEvent();

    ProjectDocument& document_;
    EditorDialogs& dialogs_;
    int slot_ = -1;
    ScriptEvents workevents_{};
    EventMap eventmap_{};
    ScriptPageContext context_;

    // The action that the shown page edits, and whether the author changed the page since.
    int pageslot_ = -1, pageposition_ = -1;
    bool pagedirty_ = false;
    bool refreshing_ = false;

    QListWidget* events_;
    QListWidget* actions_;
    QGroupBox* pagebox_;
    QLabel* pageicon_;
    QStackedWidget* stack_;
    std::vector<ScriptPageView*> pages_;  // null for "Add new action"
    QLabel* status_;
};

}  // namespace ondrel::editor
