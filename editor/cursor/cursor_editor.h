#pragma once

// The cursor window: one cursor's hotspot, animation speed, name and picture set, with a 49 × 49
// preview in which the hotspot marker is dragged. OK stores the fields the author changed as one
// step of undo; the picture set is edited at once through the sprite editor. The window follows
// its cursor when it is renamed elsewhere.

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <string>

#include "commands/project_document.h"
#include "cursor/cursor_rules.h"
#include "ondrel/picture_set.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace ondrel::editor {

struct EditorDialogs;
class CursorPreview;

class CursorEditor : public QWidget {
    Q_OBJECT

  public:
    CursorEditor(ProjectDocument& document, EditorDialogs& dialogs, std::string name,
                 const std::string& programfolder, QWidget* parent = nullptr);

    int shownImage() const { return index_; }
    bool animating() const { return animation_.isActive(); }
    QLabel* counter() const { return counter_; }
    CursorPreview* preview() const { return preview_; }
    QSpinBox* hotspotX() const { return hotx_; }
    QSpinBox* hotspotY() const { return hoty_; }

    void Accept();

  private:
    friend class CursorPreview;
    std::string Entry() const;
    void LoadSet();
    void Refresh();
    void ShowImage(int index);
    void UpdateButtons();
    void SetAnimated(bool on);
    void EditSprite();
    CursorForm Form() const;
    // All controls without `current`, else those that follow the record.
    void SetControls(const CursorForm& form, const CursorForm* current);

    ProjectDocument& document_;
    EditorDialogs& dialogs_;
    std::string name_;
    int slot_ = -1;
    FormEdits<CursorForm> edits_;
    PictureSet set_;
    int index_ = 0;
    bool refreshing_ = false;
    QImage marker_;
    QTimer animation_;

    QLineEdit* nameedit_;
    QSpinBox* hotx_;
    QSpinBox* hoty_;
    QSpinBox* speed_;
    QCheckBox* animate_;
    QPushButton* previous_;
    QPushButton* next_;
    QLabel* counter_;
    QLabel* noimages_;
    CursorPreview* preview_;
};

// The 49 × 49 preview: the shown image centred, the hotspot marker over it, and the drag that
// moves the hotspot.
class CursorPreview : public QWidget {
    Q_OBJECT

  public:
    explicit CursorPreview(CursorEditor& editor);
    PreviewOffset Offset() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QImage Shown() const;
    CursorEditor& editor_;
    bool movinghotspot_ = false;
};

}  // namespace ondrel::editor
