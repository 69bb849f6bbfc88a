/*
 * Drives File > Export game... in a real main window and checks both what the message boxes say
 * and what lands on disk. ExportFromMenu opens a game file, arms handlers that pick the Linux
 * bundle and the out/ folder, arms a chain of message-box answers, triggers the action and returns
 * each box's text in order. One test plays the exported bundle headless. A data-driven test breaks
 * a demo game in each way listed in kRefused and expects a refusal. The last test checks that a
 * refused game can still be exported with Export anyway.
 */
#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "demo/demo_game.h"
#include "frame/tmainform.h"
#include "project/load_project.h"
#include "project/new_game.h"
#include "project/save_game.h"
#include "when_shown.h"

namespace ondrel::editor {
namespace {

using testing::WhenShown;

// Games the player stops on at once: the debug check refuses them, and so does export.
struct Refused {
    // Row name for the data-driven test.
    const char* name;
    // Changes a loaded project so that the debug check fails.
    std::function<void(Project&)> breakit;
    // Text the refusal box must contain.
    const char* line;
};
const Refused kRefused[] = {
    {"no main character", [](Project& p) { p.prefs.mainchar.clear(); },
     "Error: Main character not set"},
    {"main character in no room",
     [](Project& p) {
         // Every placement named hero in every stored room is reset to an empty record, so the
         // character has no room to start in.
         for (std::size_t r = 0; r < p.rooms.stored(); ++r)
             for (troomobjrec& placed : p.rooms.Edit(r).objects)
                 if (placed.objname == "hero") placed = troomobjrec{};
     },
     "Error: Start room not found"},
    {"no hand cursor", [](Project& p) { p.prefs.handcursor.clear(); },
     "Error: Hand cursor not set"},
};

// Picks the Linux bundle, then `folder`, in the dialogs File > Export game... opens.
void ChooseFolder(const QString& folder) {
    WhenShown<QInputDialog>([](QInputDialog* dialog) {
        // Other input dialogs are left alone; only the one offering the Linux bundle is answered.
        if (!dialog->comboBoxItems().contains("Linux bundle")) return;
        dialog->setTextValue("Linux bundle");
        dialog->accept();
    });
    WhenShown<QFileDialog>([folder](QFileDialog* dialog) {
        // The folder is typed into the child line edit found by the object name fileNameEdit.
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(folder);
        // Called through the QDialog base, where accept() is a public slot; the call is virtual,
        // so the file dialog's own accept still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
}

}  // namespace

// Each test gets a fresh scratch folder with an empty out/ from init.
class ExportGameTest : public QObject {
    Q_OBJECT

  private:
    // Replaced in init for each test; QTemporaryDir removes the previous folder when it is
    // destroyed.
    std::unique_ptr<QTemporaryDir> temp_;
    QString PathOf(const QString& file) const { return temp_->filePath(file); }

    // File > Export game... on `game` into out/, answering the boxes that follow in order.
    QStringList ExportFromMenu(const QString& game, const QStringList& buttons) {
        Project project;
        Tmainform frame(project, temp_->path().toStdString());
        // Failures come back as a one-item list, so the caller's check on the first text fails and
        // prints it.
        if (!frame.OpenGameFile(game)) return {"not opened"};
        QAction* action = frame.findChild<QAction*>("Export game");
        // The menu action is found by its object name.
        if (!action || !action->isEnabled()) return {"no enabled action"};
        // One slot per expected box, shared with the handlers; a box that never shows leaves its
        // slot empty.
        auto texts = std::make_shared<std::vector<QString>>(buttons.size());
        // Each box is answered once it shows: the next answer waits for a box after this one.
        std::function<void(int)> answer = [&, texts](int i) {
            // Stops once every expected box has been answered.
            if (i == buttons.size()) return;
            WhenShown<QMessageBox>([&, texts, i](QMessageBox* box) {
                (*texts)[i] = box->text();
                // If no button has the expected text, nothing is clicked and no later answer is
                // armed.
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == buttons[i]) {
                        // The next handler is armed before the click, because the click may bring
                        // up the following box straight away.
                        answer(i + 1);
                        return b->click();
                    }
            });
        };
        // Both dialog handlers must be armed before trigger, since trigger is what shows the
        // dialogs.
        ChooseFolder(PathOf("out"));
        answer(0);
        action->trigger();
        return QStringList(texts->begin(), texts->end());
    }

  private Q_SLOTS:
    void init() {
        temp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(temp_->isValid());
        QVERIFY(QDir().mkpath(PathOf("out")));  // the folder dialog picks an existing folder
    }

    // The exported bundle plays the game headless from its own launcher.
    void exportsAGameThatPlaysFromItsBundle() {
        demo::MakeDemo(PathOf("demo.adg").toStdString());
        QStringList texts = ExportFromMenu(PathOf("demo.adg"), {"OK"});
        // A successful export shows exactly one box.
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts[0].startsWith("The game is exported:"), qPrintable(texts[0]));
        // The archive is named after the game file's stem: demo.adg gives
        // demo-linux-x86_64.tar.gz.
        QVERIFY2(texts[0].contains(PathOf("out/demo-linux-x86_64.tar.gz")), qPrintable(texts[0]));

        QProcess player;
        player.setWorkingDirectory(temp_->path());
        // The launcher inside out/demo runs 100 ticks headless and writes a screenshot.
        player.start(PathOf("out/demo/demo"), {"--headless", "--ticks", "100", "--screenshot",
                                               PathOf("shot.png")});
        // Waits up to 60 seconds for the player to end.
        QVERIFY(player.waitForFinished(60000));
        // The player's standard error becomes the failure message.
        QVERIFY2(player.exitCode() == 0, player.readAllStandardError().constData());
        QVERIFY(QFileInfo(PathOf("shot.png")).size() > 0);
    }

    // One row per kRefused entry, named after it and carrying its index.
    void aGameTheCheckRefusesIsNotExported_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < static_cast<int>(std::size(kRefused)); ++i)
            QTest::newRow(kRefused[i].name) << i;
    }
    void aGameTheCheckRefusesIsNotExported() {
        QFETCH(int, index);
        const Refused& refused = kRefused[index];
        demo::MakeDemo(PathOf("game.adg").toStdString());
        Project game = LoadProject(PathOf("game.adg").toStdString());
        // The game is broken in memory and then saved, so the editor opens the broken game.
        refused.breakit(game);
        SaveGame(game);

        // Cancel answers the refusal box, so nothing is exported.
        const QStringList texts = ExportFromMenu(PathOf("game.adg"), {"Cancel"});
        QVERIFY2(texts[0].startsWith("The game has errors and is not exported:\n") &&
                     texts[0].contains(refused.line),
                 qPrintable(texts[0]));
        // Neither the bundle folder nor the archive may exist.
        QVERIFY(!QFileInfo::exists(PathOf("out/game")));
        QVERIFY(!QFileInfo::exists(PathOf("out/game-linux-x86_64.tar.gz")));
    }

    // A game with errors is refused with the list of them; "Export anyway" exports it.
    void aGameWithErrorsIsRefusedUnlessExportedAnyway() {
        Project game = editor::NewGame(PathOf("bare.adg").toStdString());
        SaveGame(game);
        const std::string junk = "not a picture set";
        // Junk bytes are written as inv.dxg into the saved game file itself, so the check finds an
        // entry that is not a picture set.
        game.package->file().SaveBytes(std::vector<uint8_t>(junk.begin(), junk.end()), "inv.dxg");

        QStringList texts = ExportFromMenu(PathOf("bare.adg"), {"Cancel"});
        QVERIFY2(texts[0].startsWith("The game has errors and is not exported:\n") &&
                     texts[0].contains("Error: entry \"inv.dxg\": "),
                 qPrintable(texts[0]));
        QVERIFY(!QFileInfo::exists(PathOf("out/bare")));
        QVERIFY(!QFileInfo::exists(PathOf("out/bare-linux-x86_64.tar.gz")));

        // This time two boxes show: the refusal, answered Export anyway, and then the success box,
        // whose text is therefore the second.
        texts = ExportFromMenu(PathOf("bare.adg"), {"Export anyway", "OK"});
        QVERIFY2(texts[1].startsWith("The game is exported:"), qPrintable(texts.join('|')));
        // The bundle carries an executable engine and a non-empty copy of the game.
        QVERIFY(QFileInfo(PathOf("out/bare/bin/engine")).isExecutable());
        QVERIFY(QFileInfo(PathOf("out/bare/game.adg")).size() > 0);
    }
};

}  // namespace ondrel::editor

QTEST_MAIN(ondrel::editor::ExportGameTest)
#include "export_game_qtest.moc"
