#include "script/script_icons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <array>
#include <cstring>

namespace ondrel::editor {

namespace {

// A rounded tile in a colour of its own with a short tag, so that lines of one kind stand out.
QIcon Tile(const char* tag, int number, int hueoffset) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromHsv((hueoffset + number * 47) % 360, 150, 200));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(std::strlen(tag) > 2 ? 7 : 9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, tag);
    return QIcon(pixmap);
}

constexpr std::array<const char*, 15> kEventTags = {"Cl", "Us", "",   "Cr", "",   "",   "Re", "C1",
                                                    "C2", "C3", "Tr", "Ml", "Me", "Ti", "Ky"};
constexpr std::array<const char*, 44> kActionTags = {
    "+O", "-O",  "O>", "Sp", "XY", "-E", "Snd", "Hi",  "Rm",  "An", "Wk", "{",   "}",  "Ev", "Bg",
    "V=", "Zz",  "In", "Dg", "D?", "V?", "New", "Sv",  "Ld",  "Ex", "Ln", "-S",  "Fo", "Fi", "Cu",
    "S?", "Scr", "Sl", "Bk", "Fz", "Uf", "HP",  "HP?", "Pr?", "Dp", "Mu", "Clr", "Ch", "St"};

}  // namespace

QIcon EventIcon(int number) {
    if (number < 0 || number >= static_cast<int>(kEventTags.size())) return {};
    return Tile(kEventTags[number], number, 20);
}

QIcon ActionIcon(int number) {
    if (number < 0 || number >= static_cast<int>(kActionTags.size())) return {};
    return Tile(kActionTags[number], number, 200);
}

}  // namespace ondrel::editor
