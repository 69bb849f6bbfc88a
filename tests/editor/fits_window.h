#pragma once

// Whether a window's controls all show at the narrowest size the editor is used at.

#include <QScrollArea>
#include <QScrollBar>
#include <QSize>
#include <QString>
#include <QWidget>

namespace ondrel::editor::testing {

// The main window's smallest width, and a height that leaves room for the title and task bars
// on a 768-pixel screen.
inline constexpr QSize kNarrowestWindow{640, 680};

// The first visible control of window that lies partly outside it, squeezed below its smallest
// width, or a scroll area that shows a scroll bar (other than those in scrolls), described;
// empty when everything shows.
inline QString FirstHiddenControl(QWidget* window, const QList<QScrollArea*>& scrolls = {}) {
    const QRect shown = window->rect();
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(window) || control->isWindow()) continue;
        const QRect at(control->mapTo(window, QPoint(0, 0)), control->size());
        const QString name = QString("%1 %2 at %3,%4 %5x%6")
                                 .arg(control->metaObject()->className(), control->objectName())
                                 .arg(at.x())
                                 .arg(at.y())
                                 .arg(at.width())
                                 .arg(at.height());
        // Inside a scroll that may scroll, a control need only show across its width.
        bool scrolled = false;
        for (QScrollArea* scroll : scrolls) {
            if (!scroll->widget()->isAncestorOf(control)) continue;
            const QRect view(scroll->viewport()->mapTo(window, QPoint(0, 0)),
                             scroll->viewport()->size());
            if (at.left() < view.left() || at.right() > view.right())
                return name + " outside its scroll's width";
            scrolled = true;
        }
        if (!scrolled && !shown.contains(at)) return name + " outside the window";
        const int least = control->minimumWidth() > 0 ? control->minimumWidth()
                                                      : control->minimumSizeHint().width();
        if (control->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored &&
            control->width() < least)
            return name + " narrower than its smallest width";
        auto* area = qobject_cast<QScrollArea*>(control);
        if (area && !scrolls.contains(area) &&
            (area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible()))
            return name + " scrolls";
    }
    return {};
}

}  // namespace ondrel::editor::testing
