#pragma once

// "Select destination point": shows a room and lets the author click a point in it.

#include <QDialog>
#include <QPoint>

#include "project/project.h"

namespace ondrel::editor {

class RoomPointView;

class DestinationPicker : public QDialog {
    Q_OBJECT

  public:
    DestinationPicker(Project& project, QWidget* parent = nullptr);

    // Shows room slot `room` with the marker on `point`, modally. The point the dialog then holds
    // is the result whichever button closed it. Without a room (a slot out of range or empty)
    // the author is told to choose one first and `point` comes back unchanged.
    QPoint Pick(int room, QPoint point);

    // Loads the room's pictures and sizes the dialog; Pick calls it before showing. False, after
    // telling the author, when `room` names no room.
    bool Prepare(int room, QPoint point);

    QPoint point() const;

  private:
    Project& project_;
    RoomPointView* view_;
};

}  // namespace ondrel::editor
