/*
 * Runs a modal grid over the game's texts. Edit gathers the texts and their translations into
 * rows_. BuildGrid shows the first count_ languages, and CellEdited writes each accepted edit back
 * into rows_. Store pushes the language lines and the new language count as one grouped command.
 * building_ keeps the spin box and itemChanged handlers quiet while the code fills the grid
 * itself. PO import and export act on the language whose column holds the current cell, and an
 * import replaces rows_ with the merged rows.
 */
#include "language/language_editor.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "commands/change_group_command.h"
#include "commands/languages_command.h"
#include "commands/record_command.h"
#include "project/language_po.h"
#include "text/qt_text.h"

namespace ondrel::editor {

namespace {

constexpr const char* kCaption = "Language editor";

QString Q(const std::string& text) {
    return ShownQ(text);
}

}  // namespace

LanguageEditor::LanguageEditor(ProjectDocument& document, QWidget* parent)
    : QDialog(parent), document_(document) {
    setWindowTitle(kCaption);
    setObjectName("LanguageEditor");
    resize(760, 520);

    count_ = new QSpinBox;
    count_->setObjectName("count");
    count_->setRange(0, kMaxLanguages);
    grid_ = new QTableWidget;
    grid_->setObjectName("grid");
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    auto* exportpo = new QPushButton("Export PO...");
    exportpo->setObjectName("exportpo");
    auto* importpo = new QPushButton("Import PO...");
    importpo->setObjectName("importpo");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Languages count :"));
    top->addWidget(count_);
    top->addStretch();
    top->addWidget(exportpo);
    top->addWidget(importpo);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_);
    layout->addWidget(buttons);

    connect(count_, &QSpinBox::valueChanged, this, [this] {
        if (!building_) BuildGrid();
    });
    connect(grid_, &QTableWidget::itemChanged, this, &LanguageEditor::CellEdited);
    connect(exportpo, &QPushButton::clicked, this, &LanguageEditor::ChooseExport);
    connect(importpo, &QPushButton::clicked, this, &LanguageEditor::ChooseImport);
    connect(buttons, &QDialogButtonBox::accepted, this, &LanguageEditor::Store);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

int LanguageEditor::Edit() {
    const Project& project = document_.project();
    texts_ = CollectGameTexts(project);
    // An empty LanguageRow stays at the front of rows_. PO export and import skip it
    // (rows_.begin() + 1), and import puts it back at the front.
    rows_ = {LanguageRow{}};
    for (auto& row : TranslationRows(texts_, project.languages)) rows_.push_back(std::move(row));
    // building_ is set while the stored count goes into the spin box, so valueChanged does not
    // rebuild; BuildGrid then runs once. A stored count above kMaxLanguages shows as
    // kMaxLanguages.
    building_ = true;
    count_->setValue(std::clamp(project.prefs.langcount, 0, kMaxLanguages));
    building_ = false;
    BuildGrid();
    return exec();
}

// Rows are the model: a rebuild for another count shows what was typed since the dialog opened.
void LanguageEditor::BuildGrid() {
    // building_ silences CellEdited while setItem fires itemChanged for each new cell. Column 0 is
    // the text and columns 1..count are the languages, so a count of 3 gives 4 columns. Lowering
    // the count only hides translations, since rows_ still holds them.
    building_ = true;
    const int count = count_->value();
    grid_->clear();
    grid_->setColumnCount(count + 1);
    grid_->setRowCount(static_cast<int>(rows_.size()));
    QStringList captions{"Text"};
    for (int n = 1; n <= count; ++n) captions << "Language " + QString::number(n);
    grid_->setHorizontalHeaderLabels(captions);
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        grid_->setItem(r, 0, new QTableWidgetItem(Q(rows_[r].text)));
        for (int n = 1; n <= count; ++n)
            grid_->setItem(r, n, new QTableWidgetItem(Q(rows_[r].Translation(n))));
    }
    SizeColumns();
    building_ = false;
}

void LanguageEditor::SizeColumns() {
    // The grid's width minus 22 pixels is shared evenly by count+1 columns: a grid 722 wide with 3
    // languages gives (722-22)/4 = 175 each. The floor of 1 keeps a narrow grid from getting zero
    // or negative widths.
    const int width = (grid_->width() - 22) / (count_->value() + 1);
    for (int c = 0; c < grid_->columnCount(); ++c) grid_->setColumnWidth(c, std::max(width, 1));
}

void LanguageEditor::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Column widths follow the dialog's size on every resize.
    SizeColumns();
}

void LanguageEditor::CellEdited(QTableWidgetItem* cell) {
    // Changes made by BuildGrid, or by the restore below, are not edits and are ignored.
    if (building_) return;
    LanguageRow& row = rows_.at(static_cast<std::size_t>(cell->row()));
    const int language = cell->column();
    // StoredText receives the typed text together with the row's value from before the edit.
    const std::string value =
        StoredText(cell->text(), language == 0 ? row.text : row.Translation(language));
    // A refused text is warned about and the cell is set back to the row's previous value.
    // building_ is set so the restore does not re-enter here, and rows_ stays unchanged.
    if (!StorableText(value)) {
        QMessageBox::warning(
            this, kCaption,
            "Row " + QString::number(cell->row() + 1) + ", " +
                grid_->horizontalHeaderItem(language)->text() +
                ": a text cannot hold a double quote or a line break (languages.txt "
                "ends a text at its first double quote, a line at its line "
                "break).");
        building_ = true;
        cell->setText(Q(language == 0 ? row.text : row.Translation(language)));
        building_ = false;
        return;
    }
    // Column 0 edits the text itself; any other column edits the translation of that language
    // number.
    if (language == 0)
        row.text = value;
    else
        row.SetTranslation(language, value);
}

void LanguageEditor::Store() {
    const int count = count_->value();
    Project& project = document_.project();
    // prefs is a copy with only langcount changed. It goes into the same group as the language
    // lines for the current count, so one undo restores both.
    tprefsrec prefs = project.prefs;
    prefs.langcount = count;
    auto group = std::make_unique<ChangeGroupCommand>("Languages");
    group->Add(std::make_unique<LanguagesCommand>(project, LanguageLines(rows_, count), ""));
    group->Add(RecordChange(project, PrefsRef(), prefs));
    try {
        // If Push throws, the error is shown and the dialog stays open with rows_ intact.
        document_.Push(std::move(group));
    } catch (const std::exception& e) {
        QMessageBox::critical(this, kCaption, Q(e.what()));
        return;
    }
    accept();
}

int LanguageEditor::SelectedLanguage() const {
    const int column = grid_->currentColumn();
    // Column 0, or no current cell (currentColumn gives -1), yields 0, which makes PO import and
    // export refuse.
    return column >= 1 && column <= count_->value() ? column : 0;
}

bool LanguageEditor::ExportPoFile(const QString& path) {
    const int language = SelectedLanguage();
    if (language == 0) return false;
    try {
        std::vector<LanguageRow> texts(rows_.begin() + 1, rows_.end());
        ExportPo(texts_, texts, language, path.toStdString());
    } catch (const std::exception& e) {
        QMessageBox::critical(this, kCaption, Q(e.what()));
        return false;
    }
    return true;
}

bool LanguageEditor::ImportPoFile(const QString& path) {
    const int language = SelectedLanguage();
    if (language == 0) return false;
    PoImport imported;
    try {
        imported = ImportPo(std::vector<LanguageRow>(rows_.begin() + 1, rows_.end()), language,
                            path.toStdString());
    } catch (const std::exception& e) {
        QMessageBox::critical(this, kCaption, Q(e.what()));
        return false;
    }
    // ImportPo works on the rows without the empty first row, so that row is put back in front
    // before rows_ is replaced and the grid rebuilt.
    imported.rows.insert(imported.rows.begin(), rows_.front());
    rows_ = std::move(imported.rows);
    BuildGrid();
    QStringList notes;
    // Skipped fuzzy entries and texts the game lacks are reported together in one message; with
    // neither, no message appears.
    if (imported.fuzzy > 0)
        notes << QString::number(imported.fuzzy) + " fuzzy translations were not imported.";
    if (!imported.unknown.empty()) {
        QStringList unknown;
        for (const auto& text : imported.unknown) unknown << Q(text);
        notes << "Texts the game no longer has were not imported:\n" + unknown.join("\n");
    }
    if (!notes.isEmpty()) QMessageBox::information(this, kCaption, notes.join("\n"));
    return true;
}

void LanguageEditor::ChooseExport() {
    // Checked before the file dialog, so the author is never asked for a path that ExportPoFile
    // would then refuse.
    if (SelectedLanguage() == 0) {
        QMessageBox::information(this, kCaption, "Select a cell of a language column first.");
        return;
    }
    QString path = QFileDialog::getSaveFileName(this, "Export PO", QString(),
                                                "PO files (*.po)");
    if (!path.isEmpty()) ExportPoFile(path);
}

void LanguageEditor::ChooseImport() {
    if (SelectedLanguage() == 0) {
        QMessageBox::information(this, kCaption, "Select a cell of a language column first.");
        return;
    }
    QString path = QFileDialog::getOpenFileName(this, "Import PO", QString(), "PO files (*.po)");
    if (!path.isEmpty()) ImportPoFile(path);
}

}  // namespace ondrel::editor
