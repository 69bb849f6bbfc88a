/*
 * Renders the inventory preview from an InventoryScene onto a black image the size of the screen.
 * It draws in order the panel picture at its position, then each used cell's content and frame,
 * then each named panel object with a frame, then the caption and sample statistics text, so later
 * items paint over earlier ones. The selected cell and object are framed in red and all the others
 * in white. KeyedPicture decodes one picture item and keys out its colour.
 */
#include "inventory/inventory_picture.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "dialogs/picture_image.h"

namespace ondrel::editor {

namespace {

// A one-pixel frame on the rectangle's edges, both corners included.
// A cell being drawn up or left of its first corner is framed all the same.
void Frame(QPainter& painter, int left, int top, int right, int bottom, QColor color) {
    const int x0 = std::min(left, right), x1 = std::max(left, right);
    const int y0 = std::min(top, bottom), y1 = std::max(top, bottom);
    const int width = x1 - x0 + 1, height = y1 - y0 + 1;
    painter.fillRect(x0, y0, width, 1, color);
    painter.fillRect(x0, y1, width, 1, color);
    painter.fillRect(x0, y0, 1, height, color);
    painter.fillRect(x1, y0, 1, height, color);
}

QColor FrameColor(bool selected) {
    return selected ? Qt::red : Qt::white;
}

}  // namespace

QImage DrawInventory(const InventoryScene& scene) {
    // qMax keeps the image at least 1×1, so a zero or negative screen size still yields a usable
    // image.
    QImage image(qMax(1, scene.size.width), qMax(1, scene.size.height), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    const tinvrec& inv = scene.inv;
    if (!scene.panel.isNull()) painter.drawImage(inv.invx, inv.invy, scene.panel);

    // Cells are matched by index with scene.cells, so a slot's picture must sit at the same index
    // as its shell.
    for (int i = 0; i < static_cast<int>(inv.shells.size()); ++i) {
        const tshellrec& cell = inv.shells[i];
        if (!cell.used) continue;
        if (!cell.objname.empty() && !scene.cells[i].isNull())
            painter.drawImage(cell.left, cell.top, scene.cells[i]);
        Frame(painter, cell.left, cell.top, cell.right, cell.bottom,
              FrameColor(i == scene.selectedcell));
    }

    for (int i = 0; i < static_cast<int>(inv.objects.size()); ++i) {
        const troomobjrec& object = inv.objects[i];
        const QImage& picture = scene.objects[i];
        if (object.objname.empty()) continue;
        // Without a picture the frame still marks where the object sits.
        if (!picture.isNull()) painter.drawImage(object.x, object.y, picture);
        // The frame covers the picture exactly: a 32-pixel-wide picture at x 10 is framed from 10
        // to 41. With no picture the width is 0, so right is x−1; Frame orders the two and draws a
        // 2×2 mark at x−1..x.
        Frame(painter, object.x, object.y, object.x + picture.width() - 1,
              object.y + picture.height() - 1, FrameColor(i == scene.selectedobject));
    }

    QFont font = painter.font();
    font.setPointSize(12);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QFontMetrics metrics(font);
    auto write = [&](int x, int y, const QString& text) {
        // The text box is one line high and the text's advance plus one pixel wide, placed by its
        // top-left corner.
        painter.drawText(QRect(x, y, metrics.horizontalAdvance(text) + 1, metrics.height()),
                         Qt::AlignLeft | Qt::AlignTop, text);
    };
    if (scene.showcaption) write(inv.captionx, inv.captiony, "Room hint");
    if (scene.showstats) {
        const QString health = "100%";
        // The health value is centred on healthx by moving left half its width; the other three
        // statistics start at their x.
        write(inv.healthx - metrics.horizontalAdvance(health) / 2, inv.healthy, health);
        write(inv.strengthx, inv.strengthy, "100");
        write(inv.defensex, inv.defensey, "100");
        write(inv.luckx, inv.lucky, "100");
    }
    return image;
}

QImage KeyedPicture(const PictureItem& item) {
    const QImage image = DecodePicture(item);
    // A picture that fails to decode is returned null, with no keying.
    return image.isNull() ? image : KeyOut(image, QColor(item.red, item.green, item.blue));
}

}  // namespace ondrel::editor
