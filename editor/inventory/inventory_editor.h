#pragma once

// "Inventory editor": lays out the game screen around the room on a preview at 1:1. Every change
// is written at once as its own step of undo, except "Show stats" and "Show room caption", which
// OK stores as the step "Inventory editor" and Cancel drops.

#include <QDialog>
#include <QImage>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "commands/project_document.h"
#include "inventory/inventory_rules.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QWidget;

namespace ondrel::editor {

class InventoryView;
class ObjectPicker;
class SpriteEditor;

class InventoryEditor : public QDialog {
    Q_OBJECT

  public:
    InventoryEditor(ProjectDocument& document, SpriteEditor& sprite, ObjectPicker& picker,
                    QWidget* parent = nullptr);

    // Runs the opening steps and shows the dialog modally.
    int Edit();

    const CellGestures& gestures() const { return gestures_; }
    int selectedObject() const { return selectedobject_; }
    InventoryView* view() const { return view_; }

  private:
    QWidget* ShellsTab();
    QWidget* PropertiesTab();
    QWidget* ObjectsTab();
    QSpinBox* Field(const char* name);

    void Open();
    void Refresh();
    void ShowCellFields();
    void ShowPanelObjects();
    void SelectCell(int cell);
    void Redraw();

    const tinvrec& Shown() const;
    // Stores `after` as the inventory record; false when it failed (reported) or was unchanged.
    bool Push(const tinvrec& after, const QString& text, const QString& mergekey = {});
    QString MergeKey(const QString& field) const;

    void Press(QPoint at);
    void MovePointer(QPoint at);
    void Release();

    void SetCellLeft(int x);
    void SetCellTop(int y);
    void SetCellSize();
    void ChooseCellObject();
    void ClearCellObject();
    void RemoveCell();

    void SelectPanelObject();
    void MovePanelObject();
    void AddObject();
    void RemoveObject();

    void EditPanelSprite();
    void Store();

    QImage PictureOf(const std::string& objname, bool inventory);

    ProjectDocument& document_;
    SpriteEditor& sprite_;
    ObjectPicker& picker_;

    CellGestures gestures_;
    std::optional<tinvrec> drag_;                     // the record while a gesture is under way
    ShellGesture pressgesture_ = ShellGesture::None;  // what the press started, for the step's name
    int selectedobject_ = -1;
    tinvrec loaded_;  // the record as the fields show it
    bool filling_ = false;
    QImage panel_;
    std::map<std::pair<std::string, bool>, QImage> pictures_;  // by object name and kind

    InventoryView* view_;
    QPushButton* addcell_;
    QPushButton* removecell_;
    QWidget* cellfields_;
    QSpinBox* cellx_;
    QSpinBox* celly_;
    QSpinBox* cellwidth_;
    QSpinBox* cellheight_;
    QLineEdit* cellobject_;
    QCheckBox* showcaption_;
    QCheckBox* showstats_;
    struct Binding {
        QSpinBox* box;
        int32_t tinvrec::*field;
        const char* text;  // the step of undo
    };
    std::vector<Binding> bindings_;
    QListWidget* objects_;
    QPushButton* removeobject_;
    QSpinBox* objectx_;
    QSpinBox* objecty_;
};

}  // namespace ondrel::editor
