/*
 * Checks where the room editor places its parts and that each tab fits without scrolling. Each
 * test builds a game with the RoomGame fixture and opens the garden room. In maps a widget's
 * rectangle into an ancestor's coordinates, so widgets at different depths can be compared in one
 * frame. The first test runs once without a background and once with a 900-pixel-wide picture; the
 * second runs at the default 640 width.
 */
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include "room_fixture.h"

namespace ondrel::editor {

using namespace testing;

namespace {

// Maps the widget's top-left corner into the ancestor and keeps the widget's size.
QRect In(QWidget* widget, QWidget* ancestor) {
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

}  // namespace

// Where the room editor's parts sit, and that each tab fits the narrowest window.
class RoomEditorLayoutTest : public QObject, public RoomGame {
    Q_OBJECT

  private Q_SLOTS:
    void init() { Make(); }
    void cleanup() { Drop(); }

    // The tabs take the width less 155, the "View" group sits 150 from the right edge, the
    // gesture and slot labels lie under the tabs, OK and Cancel at the bottom.
    void partsFollowTheWindowWidth() {
        game_->package->SavePictures(OnePicture({900, 300}, Qt::darkGreen),
                                     "rooms\\garden\\wide.dxg");
        for (const char* background : {"", "wide.dxg"}) {
            Garden().background = background;
            auto editor = OpenGarden();
            // Waits until the window is shown so the layout is done before anything is measured.
            QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
            const int width = editor->width();
            // Example: without a background the width is 640, so the tabs are 485 wide and the
            // View group starts at 490; with the 900-wide picture these are 745 and 750.
            QCOMPARE(width, *background ? 900 : 640);
            auto* tabs = Child<QTabWidget>(editor.get(), "tabs");
            const QRect area = In(tabs, editor.get());
            QCOMPARE(area.left(), 0);
            QCOMPARE(area.width(), width - 155);
            QCOMPARE(In(Child<QGroupBox>(editor.get(), "view"), editor.get()).left(), width - 150);
            for (const char* name : {"gesturelabel", "slotlabel"}) {
                const QRect label = In(Child<QLabel>(editor.get(), name), editor.get());
                QVERIFY2(label.top() > area.bottom() && label.right() <= area.right(), name);
            }
            const QRect view = In(Child<QGroupBox>(editor.get(), "view"), editor.get());
            for (const char* name : {"ok", "cancel"}) {
                const QRect button = In(Child<QPushButton>(editor.get(), name), editor.get());
                QVERIFY2(button.top() > view.bottom() && button.left() >= width - 150, name);
            }
            const QRect cancel = In(Child<QPushButton>(editor.get(), "cancel"), editor.get());
            // The Cancel button reaches to within 5 pixels of the window's bottom.
            QVERIFY(cancel.bottom() >= editor->height() - 5);
        }
    }

    // At 640 pixels no tab scrolls, and every control of each tab lies in its visible part.
    void everyTabFitsTheNarrowestWindow() {
        auto editor = OpenGarden();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        QCOMPARE(editor->width(), 640);
        auto* tabs = Child<QTabWidget>(editor.get(), "tabs");
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            // Lets the switched tab lay out before its scroll bars and controls are checked.
            QApplication::processEvents();
            auto* area = qobject_cast<QScrollArea*>(tabs->widget(i));
            QVERIFY(area);
            const QString tab = tabs->tabText(i);
            QVERIFY2(!area->horizontalScrollBar()->isVisible(), qPrintable(tab));
            QVERIFY2(!area->verticalScrollBar()->isVisible(), qPrintable(tab));
            // The viewport's own rectangle, in its coordinates, is the visible part each control
            // must lie in.
            const QRect shown = area->viewport()->rect();
            for (QWidget* control : area->widget()->findChildren<QWidget*>()) {
                // Hidden controls and separate top-level windows are not laid inside the viewport,
                // so they are skipped.
                if (!control->isVisibleTo(area->widget()) || control->isWindow()) continue;
                const QRect at = In(control, area->viewport());
                QVERIFY2(shown.contains(at),
                         qPrintable(QString("%1: %2 %3 at %4,%5 %6x%7 outside %8x%9")
                                        .arg(tab, control->metaObject()->className(),
                                             control->objectName())
                                        .arg(at.x())
                                        .arg(at.y())
                                        .arg(at.width())
                                        .arg(at.height())
                                        .arg(shown.width())
                                        .arg(shown.height())));
            }
        }
    }
};

}  // namespace ondrel::editor

QTEST_MAIN(ondrel::editor::RoomEditorLayoutTest)
#include "room_editor_layout_qtest.moc"
