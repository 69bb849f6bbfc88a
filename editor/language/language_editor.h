#pragma once

// "Language editor": every text a player reads in a grid with a column per language; OK writes
// the language lines and the count as one step of undo.

#include <QDialog>
#include <vector>

#include "commands/project_document.h"
#include "project/language_texts.h"

class QSpinBox;
class QTableWidget;
class QTableWidgetItem;

namespace ondrel::editor {

class LanguageEditor : public QDialog {
    Q_OBJECT

  public:
    LanguageEditor(ProjectDocument& document, QWidget* parent = nullptr);

    // Collects the texts, shows the dialog modally and stores on OK.
    int Edit();

    QTableWidget* grid() const { return grid_; }
    QSpinBox* count() const { return count_; }

    // The language of the selected column, or 0 when column 0 or nothing is selected.
    int SelectedLanguage() const;
    // PO files of the selected language; a failure is shown and changes nothing.
    bool ExportPoFile(const QString& path);
    bool ImportPoFile(const QString& path);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void BuildGrid();
    void SizeColumns();
    void CellEdited(QTableWidgetItem* cell);
    void Store();
    void ChooseExport();
    void ChooseImport();

    ProjectDocument& document_;
    std::vector<GameText> texts_;
    std::vector<LanguageRow> rows_;  // the grid's rows below the captions, the empty one first
    bool building_ = false;

    QSpinBox* count_;
    QTableWidget* grid_;
};

}  // namespace ondrel::editor
