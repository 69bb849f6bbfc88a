#pragma once

// "Add object": picks an object by name, filtered by kind, with a preview of its sprite.

#include <QDialog>
#include <optional>
#include <string>

#include "project/project.h"

class QComboBox;
class QLabel;
class QListWidget;

namespace ondrel::editor {

class ObjectPicker : public QDialog {
    Q_OBJECT

  public:
    ObjectPicker(Project& project, QWidget* parent = nullptr);

    // Lists the objects and shows the dialog modally; the chosen name, or nothing.
    std::optional<std::string> Choose();

    std::optional<std::string> result() const { return result_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FillList();
    void ShowPreview();
    void Add();

    Project& project_;
    std::optional<std::string> result_;
    QListWidget* list_;
    QLabel* preview_;
    QComboBox* filter_;
};

}  // namespace ondrel::editor
