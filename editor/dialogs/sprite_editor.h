#pragma once

// "Sprite editor": edits one picture set of the package on a working copy; OK stores the set
// as one step of undo.

#include <QDialog>
#include <QImage>
#include <string>
#include <vector>

#include "commands/project_document.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace ondrel::editor {

class SpriteEditor : public QDialog {
    Q_OBJECT

  public:
    SpriteEditor(ProjectDocument& document, QWidget* parent = nullptr);

    // Loads the set stored as `entry` and shows the dialog modally. A set that cannot be read is
    // reported and the dialog is not shown (Rejected).
    int Edit(const std::string& entry);

    // Appends the picture in `path` as a new item named after the file. On a file that cannot be
    // read the reader's error is shown and nothing is added; returns whether an item was added.
    bool AddImageFile(const QString& path);

    // Sets the transparent colour of every selected item.
    void SetTransparentColor(const QColor& color);

    const PictureSet& WorkingCopy() const { return set_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void ChooseImageFile();
    void ChooseColor();
    void DeleteImage();
    void MoveSelected(int step);
    void ShowSelected();
    std::vector<int> SelectedRows() const;
    void SelectOnly(int row);
    void ShowPreview();
    void Store();

    ProjectDocument& document_;
    std::string entry_;
    PictureSet set_;
    std::vector<QImage> pictures_;  // decoded, one per item

    QListWidget* list_;
    QCheckBox* transparent_;
    QPushButton* swatch_;
    QLabel* dimension_;
    QScrollArea* scroll_;
    QLabel* preview_;
    QCheckBox* fit_;
};

}  // namespace ondrel::editor
