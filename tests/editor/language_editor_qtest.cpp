/*
 * Drives the language editor dialog through the main window. Each test saves a fresh game into a
 * temporary folder, opens it in a Tmainform and double-clicks the Languages tree node. It then
 * acts on the dialog from a WhenShown callback. After the dialog closes, the checks read the
 * project's language lines and the frame's undo stack. The grid has one row per text and a column
 * per language after the source column.
 */
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTest>

#include "frame/tmainform.h"
#include "language/language_editor.h"
#include "project/new_game.h"
#include "project/save_game.h"
#include "when_shown.h"

namespace ondrel::editor {

using testing::AnswerMessage;
using testing::WhenShown;

namespace {

// Returns the first top-level node whose first-column text matches, or nullptr.
QTreeWidgetItem* TopNode(QTreeWidget* tree, const QString& text) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == text) return tree->topLevelItem(i);
    return nullptr;
}

// Replaces the text of an existing cell item.
void Type(QTableWidget* grid, int row, int column, const QString& text) {
    grid->item(row, column)->setText(text);
}

QStringList Column(QTableWidget* grid, int column) {
    QStringList cells;
    for (int r = 0; r < grid->rowCount(); ++r) cells << grid->item(r, column)->text();
    return cells;
}

}  // namespace

class LanguageEditorTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> temp_;
    std::unique_ptr<Project> project_;
    std::unique_ptr<Tmainform> frame_;

    // A game with a room caption, a hint and a translated hint.
    void OpenGame() {
        const std::string path = temp_->filePath("game.adg").toStdString();
        Project game = editor::NewGame(path);
        game.rooms.Edit(0).name = "hall";
        game.rooms.Edit(0).caption = "The hall";
        game.objects.Edit(0).name = "lamp";
        game.objects.Edit(0).hint = "A lamp";
        game.prefs.langcount = 1;
        // A header line, then one line per text with text= and one langN= per language; only the
        // lamp's hint is translated here.
        game.languages = {"Game language file", "text=\"A lamp\"  lang1=\"Eine Lampe\" "};
        SaveGame(game);
        project_ = std::make_unique<Project>();
        frame_ = std::make_unique<Tmainform>(*project_, temp_->path().toStdString());
        QVERIFY(frame_->OpenGameFile(QString::fromStdString(path)));
    }

    void OpenLanguages(std::function<void(LanguageEditor*)> act) {
        // The callback is registered before the double-click, because the double-click opens the
        // dialog and the callback must act while it is shown.
        WhenShown<LanguageEditor>(std::move(act));
        Q_EMIT frame_->tree()->itemDoubleClicked(TopNode(frame_->tree(), "Languages"), 0);
    }

  private Q_SLOTS:
    void init() {
        temp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(temp_->isValid());
        OpenGame();
    }
    // frame_ is reset first so that the frame built on *project_ never outlives it.
    void cleanup() {
        frame_.reset();
        project_.reset();
    }

    void gridEditedCountRaisedAndStored() {
        OpenLanguages([](LanguageEditor* editor) {
            QTableWidget* grid = editor->grid();
            QCOMPARE(editor->windowTitle(), QString("Language editor"));
            QCOMPARE(Column(grid, 0),
                     (QStringList{"", "The hall", "A lamp", "I can not use this"}));
            QCOMPARE(Column(grid, 1), (QStringList{"", "", "Eine Lampe", ""}));
            Type(grid, 1, 1, "Die Halle");
            // Raising the count adds a "Language 2" column and keeps the cells already typed.
            editor->count()->setValue(2);  // typed translations survive a new count
            QCOMPARE(grid->columnCount(), 3);
            QCOMPARE(grid->horizontalHeaderItem(2)->text(), QString("Language 2"));
            QCOMPARE(grid->item(1, 1)->text(), QString("Die Halle"));
            Type(grid, 2, 2, "Une lampe");
            editor->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        QCOMPARE(project_->prefs.langcount, 2);
        // OK rewrites every line with one langN field per language, left empty where there is no
        // translation, including the blank first row.
        QCOMPARE(project_->languages,
                 (Lines{"Game language file", "text=\"\"  lang1=\"\"  lang2=\"\" ",
                        "text=\"The hall\"  lang1=\"Die Halle\"  lang2=\"\" ",
                        "text=\"A lamp\"  lang1=\"Eine Lampe\"  lang2=\"Une lampe\" ",
                        "text=\"I can not use this\"  lang1=\"\"  lang2=\"\" "}));

        // One step of undo for the whole dialog.
        QCOMPARE(frame_->document().stack()->undoText(), QString("Languages"));
        // The whole dialog is one undo step, which restores the loaded count and both loaded
        // lines.
        frame_->document().stack()->undo();
        QCOMPARE(project_->prefs.langcount, 1);
        QCOMPARE(project_->languages.size(), std::size_t{2});  // as loaded
    }

    void aQuoteIsRefusedAndCancelChangesNothing() {
        const Lines before = project_->languages;
        QString warning;
        OpenLanguages([&](LanguageEditor* editor) {
            // Closes the next message box with Ok and stores its text in warning.
            AnswerMessage(QMessageBox::Ok, &warning);
            // The warning counts rows from 1, and the cell keeps the text with its quotes removed.
            Type(editor->grid(), 2, 1, "Eine \"Lampe\"");
            QCOMPARE(editor->grid()->item(2, 1)->text(), QString("Eine Lampe"));
            editor->reject();
        });
        QVERIFY(warning.startsWith("Row 3, Language 1: a text cannot hold a double quote"));
        QCOMPARE(project_->languages, before);
        QCOMPARE(frame_->document().stack()->count(), 0);
    }

    void poExportedAndImportedForTheSelectedColumn() {
        const QString po = temp_->filePath("de.po");
        OpenLanguages([&](LanguageEditor* editor) {
            // Export needs a current cell in a language column; with none it returns false.
            QVERIFY(!editor->ExportPoFile(po));  // no language column selected
            editor->grid()->setCurrentCell(2, 1);
            QVERIFY(editor->ExportPoFile(po));
            QFile file(po);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QString text = QString::fromUtf8(file.readAll());
            file.close();
            // Each entry carries the item name as its reference, the source text as msgid and the
            // column's text as msgstr.
            QVERIFY(text.contains("#: lamp\nmsgid \"A lamp\"\nmsgstr \"Eine Lampe\""));
            text.replace("msgid \"The hall\"\nmsgstr \"\"", "msgid \"The hall\"\nmsgstr \"Saal\"");
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text.toUtf8());
            file.close();
            // Import fills the selected column from msgstr, matched by msgid.
            QVERIFY(editor->ImportPoFile(po));
            QCOMPARE(editor->grid()->item(1, 1)->text(), QString("Saal"));
            editor->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        QCOMPARE(project_->languages.at(2), std::string("text=\"The hall\"  lang1=\"Saal\" "));
    }
};

}  // namespace ondrel::editor

QTEST_MAIN(ondrel::editor::LanguageEditorTest)
#include "language_editor_qtest.moc"
