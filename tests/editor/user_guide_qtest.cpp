/*
 * Tests the Help menu of the main window. Its "User guide" action loads a guide file from the
 * program folder given to Tmainform and shows it in a single UserGuide window, or reports in a
 * message box when the file is missing or blank. The tests find actions by their menu text, write
 * guides into temporary program folders, and count only guide windows that are visible.
 */
#include <QAction>
#include <QDir>
#include <QImage>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTest>

#include "frame/tmainform.h"
#include "help/user_guide.h"
#include "when_shown.h"

namespace ondrel::editor {
namespace {

using testing::AnswerMessage;

// Searches only the "Help" top menu and matches the action's text exactly; returns null if either
// is missing.
QAction* HelpAction(Tmainform& frame, const QString& text) {
    for (QAction* top : frame.menuBar()->actions())
        if (top->text() == "Help" && top->menu())
            for (QAction* action : top->menu()->actions())
                if (action->text() == text) return action;
    return nullptr;
}

// Counts only visible guides, so a window that was created but is hidden does not pass as shown.
QList<UserGuide*> ShownGuides(Tmainform& frame) {
    QList<UserGuide*> shown;
    for (UserGuide* guide : frame.findChildren<UserGuide*>())
        if (guide->isVisible()) shown << guide;
    return shown;
}

// Makes the parent folders first; a failed check returns from this helper only, so the test is
// marked failed but the caller carries on.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

}  // namespace

class UserGuideTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // The guide the build copies beside the program opens on its title; "Help" keeps its message.
    void opensTheShippedGuide() {
        Project project;
        // applicationDirPath is where the test program runs, so this reads the guide copied beside
        // it.
        Tmainform frame(project, QCoreApplication::applicationDirPath().toStdString());
        QAction* guide = HelpAction(frame, "User guide");
        QVERIFY(guide);
        guide->trigger();
        QList<UserGuide*> shown = ShownGuides(frame);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0]->windowTitle(), QString("User guide"));
        QTextBlock first = shown[0]->document()->firstBlock();
        // The guide's first line is read as a level-1 heading, which is the title.
        QCOMPARE(first.blockFormat().headingLevel(), 1);
        QCOMPARE(first.text(), QString("Making a game with Ondrel"));

        QString message;
        AnswerMessage(QMessageBox::Ok, &message);
        HelpAction(frame, "Help")->trigger();
        QCOMPARE(
            message,
            QString("Help is still under construction. Please check for latest versions soon"));
    }

    // Pictures named as beside the source ("guide/NAME.png") are found in the shipped folder,
    // and asking again reuses the one window.
    void showsPicturesAndReusesTheWindow() {
        // A temporary folder that is given below as the program folder.
        QTemporaryDir program;
        QImage red(48, 48, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(QDir().mkpath(program.filePath("guide")));
        QVERIFY(red.save(program.filePath("guide/red.png")));
        // The picture path "guide/red.png" is relative and points into the guide subfolder of that
        // folder.
        WriteFile(program.filePath(kGuideFile), "# Title\n\n![a red square](guide/red.png)\n");

        Project project;
        Tmainform frame(project, program.path().toStdString());
        HelpAction(frame, "User guide")->trigger();
        // Triggered twice, yet only one UserGuide child may exist afterwards.
        HelpAction(frame, "User guide")->trigger();
        QCOMPARE(frame.findChildren<UserGuide*>().size(), 1);
        QList<UserGuide*> shown = ShownGuides(frame);
        QCOMPARE(shown.size(), 1);
        // Grabs the rendered viewport and scans it for any pixel of the red square; the loops stop
        // at the first match.
        QImage view = shown[0]->viewport()->grab().toImage();
        bool found = false;
        for (int y = 0; y < view.height() && !found; ++y)
            for (int x = 0; x < view.width() && !found; ++x)
                found = view.pixelColor(x, y) == QColor(Qt::red);
        QVERIFY2(found, "the picture is not drawn");
    }

    void aMissingOrEmptyGuideSaysSo_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("start");
        // The "missing" row writes no file, and the "empty" row writes only spaces and blank
        // lines.
        QTest::newRow("missing") << QByteArray() << "The user guide is missing: ";
        QTest::newRow("empty") << QByteArray(" \n\n") << "The user guide is empty: ";
    }

    void aMissingOrEmptyGuideSaysSo() {
        QFETCH(QByteArray, content);
        QFETCH(QString, start);
        QTemporaryDir program;
        // Empty content leaves the guide file unwritten.
        if (!content.isEmpty()) WriteFile(program.filePath(kGuideFile), content);

        Project project;
        Tmainform frame(project, program.path().toStdString());
        QString message;
        AnswerMessage(QMessageBox::Ok, &message);
        HelpAction(frame, "User guide")->trigger();
        // The message is the row's start followed by the guide's path in native separators.
        QCOMPARE(message, start + QDir::toNativeSeparators(program.filePath(kGuideFile)));
        // No guide window is shown when the guide fails to load.
        QVERIFY(ShownGuides(frame).isEmpty());
    }
};

}  // namespace ondrel::editor

QTEST_MAIN(ondrel::editor::UserGuideTest)
#include "user_guide_qtest.moc"
