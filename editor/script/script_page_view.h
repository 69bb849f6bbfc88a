#pragma once

// One page of the script editor: the controls of one command, built from its form, with the
// choices of its lists and its preview.

#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "project/project.h"
#include "project/script_pages.h"

class QGroupBox;
class QLabel;

namespace ondrel::editor {

// What the pages read besides the action: the project, the edited object, the room choices, the
// lines of the event list, and the way to pick a point.
struct ScriptPageContext {
    const Project* project = nullptr;
    int objectslot = -1;
    std::string objectname;
    std::vector<std::string> roomnames;  // "<actual>" first
    struct EventLine {
        QString text;
        int icon = -1;
    };
    std::vector<EventLine> eventlines;
    std::function<std::optional<QPoint>(int room, QPoint point)> pickpoint;
    std::function<void(const QString&)> status;
};

class ScriptPageView : public QWidget {
    Q_OBJECT

  public:
    ScriptPageView(int page, const ScriptPageContext& context, QWidget* parent = nullptr);

    // Fills the lists and shows the values; emits nothing.
    void Load(const std::vector<ControlValue>& values);
    std::vector<ControlValue> Values() const;

    // The control of index `i` of the form (its object name is "control" + i).
    QWidget* Control(int i) const { return controls_.at(i); }

  Q_SIGNALS:
    // The author changed a control.
    void edited();

  private:
    QWidget* MakeControl(const PageControl& control, int index);
    void Fill(int index, const std::string& keep);
    void SourceChanged(int index);
    void Edited();
    void ShowPreview();
    std::string TextOf(int index) const;
    int NumberOf(Slot slot) const;
    std::string FolderObject(int index) const;

    int page_;
    const PageForm& form_;
    const ScriptPageContext& context_;
    std::vector<QWidget*> controls_;
    std::vector<ControlValue> loaded_;  // as last loaded: what the author left keeps its bytes
    bool loading_ = false;
    QGroupBox* previewbox_ = nullptr;
    QLabel* preview_ = nullptr;
};

}  // namespace ondrel::editor
