/*
 * Shows a room's background with its placed objects so the author can click a destination point.
 * Pick runs Prepare, which checks the room, loads the background's first picture and each placed
 * object's first sprite picture, keys out their transparent colour, and gives them with their
 * rectangles to RoomPointView. The dialog then runs modally and the point is read back from the
 * view. Pictures that cannot be read are left out rather than reported.
 */
#include "dialogs/destination_picker.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/picture_image.h"
#include "dialogs/room_point_view.h"
#include "project/object_resources.h"
#include "project/placement.h"
#include "project/sprite_folder.h"

namespace ondrel::editor {

namespace {

// The fixed height of the OK/Cancel row under the room view.
constexpr int kButtonRowHeight = 44;

// The first picture of a set, or a null image when the set is missing, empty or unreadable.
PictureItem FirstPicture(const StagedPackage& package, const std::string& entry) {
    try {
        PictureSet set = package.LoadPictures(entry);
        if (!set.items.empty()) return set.items.front();
    } catch (const std::exception&) {
        // Shown as no picture: this dialog only picks a point.
    }
    return {};
}

}  // namespace

DestinationPicker::DestinationPicker(Project& project, QWidget* parent)
    : QDialog(parent), project_(project) {
    setWindowTitle("Select destination point");
    view_ = new RoomPointView;
    view_->setObjectName("room");
    auto* ok = new QPushButton("OK");
    auto* cancel = new QPushButton("Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_);
    auto* buttonrow = new QWidget;
    buttonrow->setFixedHeight(kButtonRowHeight);
    buttonrow->setLayout(buttons);
    layout->addWidget(buttonrow);
    // The fixed-size constraint makes the dialog follow the view's size after each Prepare, plus
    // the button row.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QPoint DestinationPicker::Pick(int room, QPoint point) {
    // When Prepare refuses the room, the dialog is not shown.
    if (!Prepare(room, point)) return point;
    exec();
    return view_->point();
}

bool DestinationPicker::Prepare(int room, QPoint point) {
    if (room < 0 || room >= static_cast<int>(project_.rooms.size()) ||
        project_.rooms[room].name.empty() || !project_.package) {
        QMessageBox::information(parentWidget(), windowTitle(), "Choose a room first");
        return false;
    }
    const troomrec& record = project_.rooms[room];
    const StagedPackage& package = *project_.package;
    // Entries within the package use backslash separators under the room's folder.
    const std::string folder = "rooms\\" + record.name + "\\";

    QImage background;
    if (!record.background.empty())
        background = DrawnPicture(FirstPicture(package, folder + record.background));
    // A room with no background, or one that cannot be read, gets a 640 × 480 area.
    QSize size = background.isNull() ? QSize(640, 480) : background.size();

    std::vector<RoomPointView::Placed> placed;
    for (const auto& entry : record.objects) {
        // Empty entries, names that match no object and objects without a sprite are skipped. An
        // unreadable sprite is skipped after decoding.
        if (entry.objname.empty()) continue;
        int slot = FindSlot(project_.objects, entry.objname);
        if (slot < 0 || project_.objects[slot].sprite.empty()) continue;
        const tobjrec& object = project_.objects[slot];
        PictureItem item = FirstPicture(package, SpriteFolder(object) + object.sprite);
        QImage picture = DecodePicture(item);
        if (picture.isNull()) continue;
        // A mask-only object has black keyed out. Otherwise a picture marked transparent has its
        // own stored colour keyed out.
        if (object.maskonly)
            picture = KeyOut(picture, Qt::black);
        else if (item.transparent)
            picture = KeyOut(picture, QColor(item.red, item.green, item.blue));
        // The drawn rectangle comes from the entry's position and size, the object's hotspot and
        // the picture's dimensions.
        PlacedRect r = PlacedObjectRect(entry.x, entry.y, entry.size, object.hotspotx,
                                        object.hotspoty, picture.width(), picture.height());
        // QRect's corner constructor counts the right and bottom edges as inside the rectangle.
        placed.push_back({picture, QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom))});
    }
    view_->SetRoom(background, size, std::move(placed));
    view_->SetPoint(point);
    return true;
}

QPoint DestinationPicker::point() const {
    return view_->point();
}

}  // namespace ondrel::editor
