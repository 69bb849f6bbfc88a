#pragma once

// "Object editor": edits one object record and the files and sounds of its folder. OK stores the
// fields the author changed and the window's sounds as one step of undo; Cancel drops both.
// Sprites added, deleted or renamed on the Resources page reach the project at once, each as its
// own step. The window follows its object when it is renamed elsewhere.

#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "commands/project_document.h"
#include "dialogs/editor_dialogs.h"
#include "object/object_form_fields.h"
#include "project/object_form.h"
#include "project/object_resources.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace ondrel::editor {

class ObjectPreview;

class ObjectEditor : public QWidget {
    Q_OBJECT

  public:
    // `programfolder` holds the marker pictures "hotspot.bmp" and "depthborder.bmp".
    ObjectEditor(ProjectDocument& document, EditorDialogs& dialogs, std::string name,
                 const std::string& programfolder, QWidget* parent = nullptr);

    // The controls as they stand.
    ObjectForm Form() const;

    // OK: stores the form as one step and closes; a refused name leaves the window open.
    void Accept();

    // The Resources page's buttons.
    void AddSprite();
    void AddSound();
    void DeleteSelected();
    void RenameSelected();

  private:
    void BuildControls();
    QWidget* BuildMainPage();
    QWidget* BuildCollisionPage();
    QWidget* BuildSpritesPage();
    QWidget* BuildResourcesPage();
    void Connect();
    void Load();
    void Refresh();
    // Sets the controls from `form`: all of them without `current`, else those that follow the
    // record (FormEdits::Follows) while the controls read `current`.
    void SetControls(const ObjectForm& form, const ObjectForm* current);
    void ShowKind(const std::string& kind);
    void FillCursors(const std::string& cursor);
    void FillResources();
    void ShowResources();
    void FillChoosers();
    void ChoosePreview();
    void ShowPreview(QComboBox* chooser);
    void ShowFrame(int frame);
    void RedrawMarkers();
    void Animate(bool on);
    void Center();
    void BrowseResObject();
    void OpenScript();
    void WalkLeftChosen();
    void OpenResource();
    void Status(const QString& text);
    bool TryPush(std::unique_ptr<ProjectCommand> command);
    void CloseWindow();

    ProjectDocument& document_;
    Project& project_;
    EditorDialogs& dialogs_;
    std::string name_;
    int slot_ = -1;
    FormEdits<ObjectForm> edits_;
    bool refreshing_ = false;
    bool closing_ = false;
    std::vector<Resource> resources_;
    WaveSet waves_;         // the window's sounds, stored on OK
    WaveSet storedwaves_;   // the sounds as the project holds them
    QComboBox* previewsource_ = nullptr;  // the chooser whose sprite the preview shows
    QTimer animation_;

    // Below the preview.
    QComboBox* previewchooser_;
    ObjectPreview* preview_;
    QLabel* frames_;
    QPushButton* prevframe_;
    QPushButton* nextframe_;
    QCheckBox* animate_;
    QSpinBox* imagespeed_;
    QSpinBox* interval_;
    // "Main".
    QFormLayout* mainform_;
    QLineEdit* name_edit_;
    QLineEdit* hint_;
    QSpinBox *hotspotx_, *hotspoty_;
    QCheckBox* perspective_;
    QSpinBox *minsize_, *maxsize_;
    QSpinBox *hintx_, *hinty_;
    QPushButton* center_;
    QPushButton* hinthotspot_;
    QWidget* invhotspot_;
    QSpinBox *invhotspotx_, *invhotspoty_;
    QComboBox* cursor_;
    QSpinBox* walkspeed_;
    // "Colission".
    QButtonGroup* collision_;
    QComboBox* extmask_;
    QRadioButton* constant_;
    QRadioButton* byborder_;
    QSpinBox *depth_, *border_, *behinddepth_, *frontdepth_;
    // "Sprites".
    QFormLayout* spriteform_;
    QLineEdit* resobject_;
    QCheckBox* animated_;
    QSpinBox* alpha_;
    QComboBox *sprite_, *invsprite_, *dropsprite_;
    QComboBox *walkleft_, *walkright_, *walkup_, *walkdown_;
    QComboBox *standleft_, *standright_, *standup_, *standdown_;
    // "Resources".
    QListWidget* resources_list_;
    QLineEdit* resname_;
};

}  // namespace ondrel::editor
