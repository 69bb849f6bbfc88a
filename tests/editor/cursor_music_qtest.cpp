#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <fstream>

#include "cursor/cursor_editor.h"
#include "frame/tmainform.h"
#include "music/music_editor.h"
#include "ondrel/record_file.h"
#include "project/items.h"
#include "project/new_game.h"
#include "project/save_game.h"
#include "when_shown.h"

namespace ondrel::editor {

using testing::AnswerMessage;

namespace {

QTreeWidgetItem* Node(QTreeWidget* tree, const QString& parent, const QString& text) {
    for (QTreeWidgetItem* item : tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive))
        if (item->parent() && item->parent()->text(0) == parent) return item;
    return nullptr;
}

PictureSet OnePicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    PictureItem item;
    item.name = "pointer";
    item.transparent = false;
    item.png.assign(bytes.begin(), bytes.end());
    return PictureSet{{item}};
}

}  // namespace

class CursorMusicTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> temp_;
    std::unique_ptr<Project> project_;
    std::unique_ptr<Tmainform> frame_;

    template <class W>
    W* OpenFromTree(const QString& parent, const QString& name) {
        Q_EMIT frame_->tree()->itemDoubleClicked(Node(frame_->tree(), parent, name), 0);
        QList<QMdiSubWindow*> windows = frame_->documents()->subWindowList();
        return windows.isEmpty() ? nullptr : qobject_cast<W*>(windows.last()->widget());
    }

  private Q_SLOTS:
    void init() {
        temp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(temp_->isValid());
        const std::string path = temp_->filePath("game.adg").toStdString();
        Project game = editor::NewGame(path);
        AddItem(game, Category::Cursors);  // cursor0
        game.package->SavePictures(OnePicture(32, 32), "cursors\\cursor0\\sprite.dxg");
        AddItem(game, Category::Cursors);  // cursor1
        AddItem(game, Category::Music);    // music0
        AddItem(game, Category::Music);    // music1
        game.musics[1].filename = "theme.mid";
        SaveGame(game);
        project_ = std::make_unique<Project>();
        frame_ = std::make_unique<Tmainform>(*project_, temp_->path().toStdString());
        QVERIFY(frame_->OpenGameFile(QString::fromStdString(path)));
    }
    void cleanup() {
        frame_.reset();
        project_.reset();
    }

    void hotspotDraggedInThePreviewAndRenameMovesTheFolder() {
        auto* editor = OpenFromTree<CursorEditor>("Cursors", "cursor0");
        QVERIFY(editor);
        QCOMPARE(editor->windowTitle(), QString("cursor0 - Cursor editor"));
        QCOMPARE(editor->counter()->text(), QString("1 / 1"));
        // The 32 × 32 image sits at (8, 8): the hotspot 0, 0 is grabbed there and dragged.
        QTest::mousePress(editor->preview(), Qt::LeftButton, {}, QPoint(9, 10));
        QMouseEvent move(QEvent::MouseMove, QPointF(20, 15), QPointF(20, 15), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor->preview(), &move);
        QTest::mouseRelease(editor->preview(), Qt::LeftButton, {}, QPoint(20, 15));
        QCOMPARE(editor->hotspotX()->value(), 12);
        QCOMPARE(editor->hotspotY()->value(), 7);
        QCOMPARE(project_->cursors[0].hotx, 0);  // nothing stored before OK

        editor->findChild<QLineEdit*>("name")->setText("cursor1");
        QString refusal;
        AnswerMessage(QMessageBox::Ok, &refusal);
        editor->Accept();
        QCOMPARE(refusal, QString("Another cursor is already named cursor1"));
        QCOMPARE(project_->cursors[0].name, std::string("cursor0"));

        editor->findChild<QLineEdit*>("name")->setText("arrow");
        editor->Accept();
        QCOMPARE(project_->cursors[0].name, std::string("arrow"));
        QCOMPARE(project_->cursors[0].hotx, 12);
        QVERIFY(project_->package->HasEntry("cursors\\arrow\\sprite.dxg"));
        QVERIFY(!project_->package->HasEntry("cursors\\cursor0\\sprite.dxg"));
        QVERIFY(Node(frame_->tree(), "Cursors", "arrow"));

        frame_->document().stack()->undo();  // one step: record and folder together
        QCOMPARE(project_->cursors[0].name, std::string("cursor0"));
        QCOMPARE(project_->cursors[0].hotx, 0);
        QVERIFY(project_->package->HasEntry("cursors\\cursor0\\sprite.dxg"));
    }

    // A rename made in one window retitles the other window on the item, which keeps what was
    // typed in it; its own OK then stores that over the renamed record.
    void aRenameElsewhereRetitlesTheOtherWindow() {
        auto* first = OpenFromTree<CursorEditor>("Cursors", "cursor0");
        auto* second = OpenFromTree<CursorEditor>("Cursors", "cursor0");
        second->hotspotY()->setValue(9);
        first->findChild<QLineEdit*>("name")->setText("arrow");
        first->hotspotX()->setValue(4);
        first->Accept();
        QCOMPARE(frame_->documents()->subWindowList().size(), 1);
        QCOMPARE(second->windowTitle(), QString("arrow - Cursor editor"));
        QCOMPARE(second->findChild<QLineEdit*>("name")->text(), QString("arrow"));
        QCOMPARE(second->hotspotX()->value(), 4);
        QCOMPARE(second->hotspotY()->value(), 9);
        QCOMPARE(second->counter()->text(), QString("1 / 1"));  // the moved picture set
        second->Accept();
        QCOMPARE(project_->cursors[0].name, std::string("arrow"));
        QCOMPARE(project_->cursors[0].hotx, 4);
        QCOMPARE(project_->cursors[0].hoty, 9);

        auto* music = OpenFromTree<MusicEditor>("Music", "music0");
        auto* other = OpenFromTree<MusicEditor>("Music", "music0");
        other->findChild<QLineEdit*>("name")->setText("song");
        music->findChild<QLineEdit*>("name")->setText("tune");
        music->Accept();
        QCOMPARE(other->windowTitle(), QString("tune- Music editor"));
        QCOMPARE(other->findChild<QLineEdit*>("name")->text(), QString("song"));
        frame_->document().stack()->undo();
        QCOMPARE(other->windowTitle(), QString("music0- Music editor"));
        QCOMPARE(other->findChild<QLineEdit*>("name")->text(), QString("song"));
        other->Accept();
        QCOMPARE(project_->musics[0].name, std::string("song"));
    }

    void anEmptySetShowsNoImages() {
        auto* editor = OpenFromTree<CursorEditor>("Cursors", "cursor1");
        QVERIFY(editor);
        QCOMPARE(editor->counter()->text(), QString("0 / 0"));
        QVERIFY(!editor->findChild<QPushButton*>("next")->isEnabled());
    }

    void aChosenFileIsCopiedAndUndone() {
        auto* editor = OpenFromTree<MusicEditor>("Music", "music0");
        QVERIFY(editor);
        QCOMPARE(editor->windowTitle(), QString("music0- Music editor"));
        QCOMPARE(editor->time()->text(), QString("00:00"));
        const QString chosen = temp_->filePath("tune.mid");
        WriteFileBytes(chosen.toStdString(), std::vector<uint8_t>{'M', 'T', 'h', 'd'});
        QVERIFY(editor->ChooseFile(chosen));
        QCOMPARE(project_->musics[0].filename, std::string("tune.mid"));
        const std::string copy = project_->workfolder.path() + "music/tune.mid";
        QCOMPARE(ReadFileBytes(copy), (std::vector<uint8_t>{'M', 'T', 'h', 'd'}));
        QCOMPARE(editor->filename()->text(), QString("Filename : tune.mid"));

        // music1 names theme.mid; another file of that name asks before replacing it.
        WriteFileBytes(project_->workfolder.path() + "music/theme.mid", std::vector<uint8_t>{1});
        const QString other = temp_->filePath("theme.mid");
        WriteFileBytes(other.toStdString(), std::vector<uint8_t>{2});
        QString question;
        AnswerMessage(QMessageBox::No, &question);
        QVERIFY(!editor->ChooseFile(other));
        QVERIFY(question.startsWith("Another music entry plays a different file named theme.mid"));
        QCOMPARE(project_->musics[0].filename, std::string("tune.mid"));

        QString failure;
        AnswerMessage(QMessageBox::Ok, &failure);
        QVERIFY(!editor->SaveFileAs(temp_->filePath("no/such/folder/out.mid")));
        QVERIFY(failure.contains("out.mid"));

        frame_->document().stack()->undo();
        QCOMPARE(project_->musics[0].filename, std::string());
        QVERIFY(!std::filesystem::exists(copy));
    }
};

}  // namespace ondrel::editor

QTEST_MAIN(ondrel::editor::CursorMusicTest)
#include "cursor_music_qtest.moc"
