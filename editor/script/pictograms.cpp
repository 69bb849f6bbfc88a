/*
 * Draws small icons for script commands entirely in code. DrawPictogram makes a transparent square
 * image and scales the painter so that a 32-unit grid fills it. It then draws a thing, shrunk to
 * half size inside a pale diamond when the pictogram is a condition, and finally a mark in the
 * lower right corner. Shapes set their pen and brush through Outline, which gives an ink edge over
 * a fill, or through Line, which gives a stroke only. All coordinates are grid units, so one set
 * of shapes serves any output size.
 */
#include "script/pictograms.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace ondrel::editor {

namespace {

// Everything is drawn on a 32 x 32 grid and scaled to the size asked for.
constexpr double kGrid = 32;

// The outline and detail colour shared by the shapes and marks.
const QColor kInk(40, 40, 48);

// A round-capped ink pen plus a fill brush; later draws keep both until something changes them.
void Outline(QPainter& p, QColor fill, double width = 2) {
    p.setPen(QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
}

// Clears the brush so that paths and arcs drawn afterwards stay unfilled; a curve drawn after
// Outline would otherwise be filled.
void Line(QPainter& p, QColor colour, double width = 2.5) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

// A head circle sits above a body made by one cubic arch from (6,30) to (26,30); closeSubpath adds
// the straight base so the body fills.
void Person(QPainter& p) {
    Outline(p, QColor(240, 200, 160));
    p.drawEllipse(QRectF(11, 3, 10, 10));
    Outline(p, QColor(70, 120, 200));
    QPainterPath body;
    body.moveTo(6, 30);
    body.cubicTo(6, 16, 26, 16, 26, 30);
    body.closeSubpath();
    p.drawPath(body);
}

// The hills and sun are drawn without a pen, so they sit inside the frame as flat colour; the hill
// polygon stays a unit inside the frame's edges.
void Picture(QPainter& p) {
    Outline(p, QColor(170, 215, 245));
    p.drawRect(QRectF(3, 6, 26, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 160, 80));
    p.drawPolygon(QPolygonF({{4, 25}, {12, 14}, {18, 21}, {22, 17}, {28, 25}}));
    p.setBrush(QColor(250, 210, 60));
    p.drawEllipse(QRectF(20, 9, 5, 5));
}

// Both hands start at the centre: a long one straight up to (16,8) and a short one down and to the
// right to (22,19).
void Clock(QPainter& p) {
    Outline(p, Qt::white);
    p.drawEllipse(QRectF(4, 4, 24, 24));
    Line(p, kInk);
    p.drawLine(QPointF(16, 16), QPointF(16, 8));
    p.drawLine(QPointF(16, 16), QPointF(22, 19));
}

void Play(QPainter& p) {
    Outline(p, QColor(80, 190, 90));
    p.drawPolygon(QPolygonF({{9, 5}, {27, 16}, {9, 27}}));
}

void Pointer(QPainter& p) {
    Outline(p, Qt::white);
    p.drawPolygon(QPolygonF({{7, 3}, {7, 26}, {12, 21}, {16, 29}, {20, 27}, {16, 19}, {23, 19}}));
}

// One routine draws both braces: s mirrors the x offsets and x moves the spine. For the open brace
// s = 1 and x = 20, so the curve runs from (24,4) to the point (14,16) and back to (24,28). The
// close brace gives (8,4), (18,16) and (8,28).
void Brace(QPainter& p, bool open) {
    Line(p, QColor(120, 60, 160), 3);
    QPainterPath brace;
    const double s = open ? 1 : -1;
    const double x = open ? 20 : 12;
    brace.moveTo(x + 4 * s, 4);
    brace.cubicTo(x - 2 * s, 4, x + 2 * s, 16, x - 6 * s, 16);
    brace.cubicTo(x + 2 * s, 16, x - 2 * s, 28, x + 4 * s, 28);
    p.drawPath(brace);
}

// A horizontal gradient from x 4 to 28: fade out runs from light to black left to right, fade in
// from black to light.
void Fade(QPainter& p, bool out) {
    QLinearGradient shade(4, 0, 28, 0);
    shade.setColorAt(0, out ? QColor(250, 240, 190) : Qt::black);
    shade.setColorAt(1, out ? Qt::black : QColor(250, 240, 190));
    p.setPen(QPen(kInk, 2));
    p.setBrush(shade);
    p.drawRect(QRectF(4, 6, 24, 20));
}

// Eight rays at 45-degree steps run from radius 9 to 14 around (16,16). They are drawn first, and
// the disc of radius 7 leaves a two-unit gap before them.
void Sun(QPainter& p) {
    Line(p, QColor(230, 150, 20), 2.5);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        p.drawLine(QPointF(16 + 9 * std::cos(a), 16 + 9 * std::sin(a)),
                   QPointF(16 + 14 * std::cos(a), 16 + 14 * std::sin(a)));
    }
    Outline(p, QColor(250, 200, 40));
    p.drawEllipse(QRectF(9, 9, 14, 14));
}

// Three lines through the centre at 90, 150 and 210 degrees, each 26 units long, make six arms.
// The centre ring stays hollow because Line cleared the brush.
void Snowflake(QPainter& p) {
    Line(p, QColor(40, 130, 210), 2.5);
    for (int i = 0; i < 3; ++i) {
        const double a = i * M_PI / 3 + M_PI / 2;
        const QPointF d(13 * std::cos(a), 13 * std::sin(a));
        p.drawLine(QPointF(16, 16) - d, QPointF(16, 16) + d);
    }
    p.drawEllipse(QRectF(12, 12, 8, 8));
}

// Sixteen vertices 22.5 degrees apart alternate between radius 14 and radius 10, making eight
// teeth; a white hole is then painted over the centre.
void Gear(QPainter& p) {
    Outline(p, QColor(160, 160, 170));
    QPolygonF teeth;
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        const double r = i % 2 ? 10 : 14;
        teeth << QPointF(16 + r * std::cos(a), 16 + r * std::sin(a));
    }
    p.drawPolygon(teeth);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(12, 12, 8, 8));
}

// Two soles are offset diagonally, each with a small ellipse just beyond one end. There is no pen,
// so they are plain filled shapes.
void Footprints(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 80, 50));
    p.drawEllipse(QRectF(5, 15, 8, 13));
    p.drawEllipse(QRectF(18, 4, 8, 13));
    p.drawEllipse(QRectF(6, 10, 5, 4));
    p.drawEllipse(QRectF(19, 18, 5, 4));
}

// Four cubic curves run from the bottom tip (16,28) up the left lobe, dip to the cleft at (16,11),
// and come down the right lobe back to the tip.
void Heart(QPainter& p) {
    Outline(p, QColor(220, 50, 60));
    QPainterPath heart;
    heart.moveTo(16, 28);
    heart.cubicTo(2, 18, 2, 6, 10, 6);
    heart.cubicTo(14, 6, 16, 10, 16, 11);
    heart.cubicTo(16, 10, 18, 6, 22, 6);
    heart.cubicTo(30, 6, 30, 18, 16, 28);
    p.drawPath(heart);
}

// Ten vertices start straight up and step 36 degrees, alternating radius 14 and 6, to make five
// points centred one unit below the grid's middle.
void Star(QPainter& p) {
    Outline(p, QColor(250, 210, 50));
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 ? 6 : 14;
        star << QPointF(16 + r * std::cos(a), 17 + r * std::sin(a));
    }
    p.drawPolygon(star);
}

// Each case draws in the painter's current transform and leaves its pen and brush set afterwards,
// which is why DrawMark sets its own.
void DrawThing(QPainter& p, Thing thing) {
    switch (thing) {
        case Thing::Box:
            Outline(p, QColor(205, 150, 90));
            p.drawRect(QRectF(5, 11, 20, 17));
            // The top and side parallelograms share the front face's top-right corner (25,11),
            // which gives the box depth.
            p.drawPolygon(QPolygonF({{5, 11}, {11, 5}, {29, 5}, {25, 11}}));
            p.drawPolygon(QPolygonF({{25, 11}, {29, 5}, {29, 22}, {25, 28}}));
            break;
        case Thing::Person:
            Person(p);
            break;
        case Thing::Door:
            Outline(p, QColor(150, 95, 50));
            p.drawRect(QRectF(8, 3, 16, 26));
            // The knob takes an ink brush but keeps the pen left by Outline.
            p.setBrush(kInk);
            p.drawEllipse(QRectF(19, 15, 3, 3));
            break;
        case Thing::Picture:
            Picture(p);
            break;
        case Thing::Speaker:
            Outline(p, QColor(90, 90, 100));
            p.drawPolygon(QPolygonF({{4, 12}, {10, 12}, {17, 5}, {17, 27}, {10, 20}, {4, 20}}));
            Line(p, kInk, 2);
            // Qt arc angles are in sixteenths of a degree: a start of -60*16 and a span of 120*16
            // sweep from -60 to +60 degrees, so the arcs open to the right.
            p.drawArc(QRectF(15, 9, 10, 14), -60 * 16, 120 * 16);
            p.drawArc(QRectF(15, 5, 15, 22), -60 * 16, 120 * 16);
            break;
        case Thing::Note:
            Outline(p, kInk);
            p.drawEllipse(QRectF(5, 21, 9, 7));
            p.drawEllipse(QRectF(18, 18, 9, 7));
            // The stems and beam form one polygon one unit wide, outlined and filled like any
            // shape.
            p.drawPolygon(QPolygonF({{12, 24}, {12, 6}, {26, 3}, {26, 21}, {25, 21}, {25, 7},
                                     {13, 10}, {13, 24}}));
            break;
        case Thing::Bubble: {
            Outline(p, Qt::white);
            QPainterPath bubble;
            bubble.addRoundedRect(QRectF(3, 4, 26, 18), 6, 6);
            bubble.moveTo(9, 21);
            bubble.lineTo(7, 29);
            bubble.lineTo(15, 21);
            // simplified() merges the tail into the rounded rectangle, so the outline has no seam
            // where they overlap.
            p.drawPath(bubble.simplified());
            Line(p, kInk, 2);
            p.drawLine(QPointF(8, 11), QPointF(24, 11));
            p.drawLine(QPointF(8, 16), QPointF(19, 16));
            break;
        }
        case Thing::Dialog:
            Outline(p, QColor(255, 240, 160));
            p.drawRoundedRect(QRectF(2, 3, 18, 13), 4, 4);
            Outline(p, QColor(180, 225, 255));
            // The second box is drawn later and covers the lower right of the first.
            p.drawRoundedRect(QRectF(12, 15, 18, 13), 4, 4);
            break;
        case Thing::Clock:
            Clock(p);
            break;
        case Thing::Disk:
            Outline(p, QColor(60, 100, 180));
            p.drawRect(QRectF(4, 4, 24, 24));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(9, 4, 14, 9));
            p.setBrush(QColor(200, 200, 210));
            p.drawRect(QRectF(8, 18, 16, 10));
            break;
        case Thing::Folder:
            Outline(p, QColor(240, 200, 90));
            p.drawPolygon(QPolygonF({{3, 8}, {12, 8}, {15, 11}, {29, 11}, {29, 27}, {3, 27}}));
            Outline(p, QColor(250, 225, 130));
            // The front flap is a skewed quad drawn over the back; it reaches x 31, past the
            // back's right edge at 29.
            p.drawPolygon(QPolygonF({{3, 27}, {8, 15}, {31, 15}, {29, 27}}));
            break;
        case Thing::Exit:
            Outline(p, QColor(150, 95, 50));
            p.drawRect(QRectF(4, 3, 13, 26));
            Line(p, QColor(200, 40, 40), 3);
            // The arrow's shaft leaves the door at x 12 and ends at x 29, where two barbs turn
            // back to x 23.
            p.drawLine(QPointF(12, 16), QPointF(29, 16));
            p.drawLine(QPointF(29, 16), QPointF(23, 10));
            p.drawLine(QPointF(29, 16), QPointF(23, 22));
            break;
        case Thing::Globe:
            Outline(p, QColor(120, 190, 240));
            p.drawEllipse(QRectF(3, 3, 26, 26));
            Line(p, kInk, 1.5);
            // A thinner stroke draws an inner ellipse as the meridian and three horizontal lines.
            p.drawEllipse(QRectF(10, 3, 12, 26));
            p.drawLine(QPointF(3, 16), QPointF(29, 16));
            p.drawLine(QPointF(6, 9), QPointF(26, 9));
            p.drawLine(QPointF(6, 23), QPointF(26, 23));
            break;
        case Thing::FadeOut:
            Fade(p, true);
            break;
        case Thing::FadeIn:
            Fade(p, false);
            break;
        case Thing::Camera:
            Outline(p, QColor(70, 70, 80));
            p.drawRoundedRect(QRectF(3, 9, 26, 18), 3, 3);
            p.drawRect(QRectF(10, 5, 10, 4));
            p.setBrush(QColor(150, 200, 240));
            p.drawEllipse(QRectF(10, 12, 12, 12));
            break;
        case Thing::BackArrow: {
            Line(p, QColor(40, 150, 90), 3.5);
            QPainterPath back;
            back.moveTo(26, 26);
            // A curve sweeps from the bottom right to (8,10), where the two barbs of the head
            // meet.
            back.cubicTo(26, 12, 20, 10, 8, 10);
            p.drawPath(back);
            p.drawLine(QPointF(8, 10), QPointF(14, 4));
            p.drawLine(QPointF(8, 10), QPointF(14, 16));
            break;
        }
        case Thing::Snowflake:
            Snowflake(p);
            break;
        case Thing::Sun:
            Sun(p);
            break;
        case Thing::Heart:
            Heart(p);
            break;
        case Thing::Play:
            Play(p);
            break;
        case Thing::Star:
            Star(p);
            break;
        case Thing::Layers:
            Outline(p, QColor(120, 120, 220));
            p.drawRect(QRectF(12, 3, 17, 14));
            Outline(p, QColor(150, 200, 120));
            // The rectangles are drawn back to front, each overlapping the one above and to its
            // right.
            p.drawRect(QRectF(7, 9, 17, 14));
            Outline(p, QColor(230, 140, 120));
            p.drawRect(QRectF(2, 15, 17, 14));
            break;
        case Thing::Pointer:
            Pointer(p);
            break;
        case Thing::Bolt:
            Outline(p, QColor(250, 200, 30));
            p.drawPolygon(QPolygonF({{19, 2}, {6, 18}, {15, 18}, {12, 30}, {26, 12}, {17, 12}}));
            break;
        case Thing::OpenBrace:
            Brace(p, true);
            break;
        case Thing::CloseBrace:
            Brace(p, false);
            break;
        case Thing::Jar:
            Outline(p, QColor(200, 230, 240));
            p.drawRoundedRect(QRectF(6, 8, 20, 21), 5, 5);
            Outline(p, QColor(140, 100, 70));
            p.drawRect(QRectF(9, 3, 14, 5));
            // The water has no pen, so it shows as flat colour inside the jar.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(60, 150, 220));
            p.drawRoundedRect(QRectF(8, 17, 16, 10), 3, 3);
            break;
        case Thing::Film:
            Outline(p, QColor(50, 50, 60));
            p.drawRect(QRectF(5, 2, 22, 28));
            p.setBrush(Qt::white);
            p.setPen(Qt::NoPen);
            // Sprocket holes sit at y 4, 10, 16, 22 and 28 along both edges.
            for (int y = 4; y < 30; y += 6) {
                p.drawRect(QRectF(6.5, y, 3, 3));
                p.drawRect(QRectF(22.5, y, 3, 3));
            }
            p.setBrush(QColor(170, 215, 245));
            p.drawRect(QRectF(11, 5, 10, 9));
            p.drawRect(QRectF(11, 18, 10, 9));
            break;
        case Thing::Footprints:
            Footprints(p);
            break;
        case Thing::Bag:
            Outline(p, QColor(180, 120, 60));
            p.drawRoundedRect(QRectF(4, 11, 24, 18), 5, 5);
            Line(p, kInk, 2.5);
            p.drawArc(QRectF(10, 4, 12, 14), 0, 180 * 16);
            break;
        case Thing::Hand:
            Outline(p, QColor(240, 200, 160));
            p.drawRoundedRect(QRectF(7, 14, 18, 15), 5, 5);
            // The fingers are 4.5 units apart, and i % 3 raises their tops by 0, 1, 2 and 0 units,
            // so the tops are uneven.
            for (int i = 0; i < 4; ++i) p.drawRoundedRect(QRectF(7 + i * 4.5, 4 + (i % 3), 4, 14), 2, 2);
            break;
        case Thing::Gear:
            Gear(p);
            break;
        case Thing::Key:
            Outline(p, QColor(230, 190, 60));
            p.drawEllipse(QRectF(3, 9, 13, 13));
            // The key's bit is one polygon with two notches cut into its lower edge.
            p.drawPolygon(QPolygonF({{15, 14}, {29, 14}, {29, 21}, {26, 21}, {26, 18}, {23, 18},
                                     {23, 21}, {20, 21}, {20, 18}, {15, 18}}));
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(6, 13, 5, 5));
            break;
    }
}

// Marks sit on a white disc in the lower right corner.
void DrawMark(QPainter& p, Mark mark) {
    // None returns before any disc is painted, so the thing's corner stays uncovered.
    if (mark == Mark::None) return;
    // The disc spans 17 to 32, flush with the grid's lower right corner; its centre c is (24.5,
    // 24.5).
    const QRectF disc(17, 17, 15, 15);
    const QPointF c = disc.center();
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::white);
    // Stop replaces the disc with its own octagon.
    if (mark != Mark::Stop) p.drawEllipse(disc);
    switch (mark) {
        case Mark::None:
            break;
        case Mark::Plus:
            Line(p, QColor(30, 150, 50), 3);
            p.drawLine(c + QPointF(-4.5, 0), c + QPointF(4.5, 0));
            p.drawLine(c + QPointF(0, -4.5), c + QPointF(0, 4.5));
            break;
        case Mark::Minus:
            Line(p, QColor(200, 40, 40), 3);
            p.drawLine(c + QPointF(-4.5, 0), c + QPointF(4.5, 0));
            break;
        case Mark::Cross:
            Line(p, QColor(200, 40, 40), 3);
            p.drawLine(c + QPointF(-3.5, -3.5), c + QPointF(3.5, 3.5));
            p.drawLine(c + QPointF(-3.5, 3.5), c + QPointF(3.5, -3.5));
            break;
        case Mark::Change:
            Line(p, QColor(40, 110, 200), 2.2);
            // Two arrows pointing in opposite directions, the upper one to the right and the lower
            // one to the left.
            p.drawLine(c + QPointF(-4.5, -2), c + QPointF(4.5, -2));
            p.drawLine(c + QPointF(4.5, -2), c + QPointF(2, -4.5));
            p.drawLine(c + QPointF(4.5, 2.5), c + QPointF(-4.5, 2.5));
            p.drawLine(c + QPointF(-4.5, 2.5), c + QPointF(-2, 5));
            break;
        case Mark::Move:
            Line(p, QColor(40, 110, 200), 2.2);
            p.drawLine(c + QPointF(-5, 0), c + QPointF(5, 0));
            p.drawLine(c + QPointF(0, -5), c + QPointF(0, 5));
            // Barbs are added only at the right and top ends of the cross.
            p.drawLine(c + QPointF(5, 0), c + QPointF(3, -2));
            p.drawLine(c + QPointF(0, -5), c + QPointF(2, -3));
            break;
        case Mark::Ban:
            Line(p, QColor(200, 40, 40), 2.2);
            p.drawEllipse(disc.adjusted(2.5, 2.5, -2.5, -2.5));
            p.drawLine(c + QPointF(-3.5, 3.5), c + QPointF(3.5, -3.5));
            break;
        case Mark::Stop: {
            QPolygonF octagon;
            for (int i = 0; i < 8; ++i) {
                // The 22.5-degree offset gives the octagon flat top and bottom edges; its radius
                // of 7.5 matches the disc's.
                const double a = M_PI / 8 + i * M_PI / 4;
                octagon << c + QPointF(7.5 * std::cos(a), 7.5 * std::sin(a));
            }
            p.setPen(QPen(Qt::white, 1.2));
            p.setBrush(QColor(210, 30, 30));
            p.drawPolygon(octagon);
            Line(p, Qt::white, 2);
            p.drawLine(c + QPointF(-3.5, 0), c + QPointF(3.5, 0));
            break;
        }
        case Mark::Picture:
            p.save();
            // Picture reuses its 32-grid drawing: moving into the disc and scaling by 12/32 fits
            // it into a 12-unit square. restore then undoes this transform.
            p.translate(disc.topLeft() + QPointF(1.5, 1.5));
            p.scale(12 / kGrid, 12 / kGrid);
            Picture(p);
            p.restore();
            break;
        case Mark::Rays:
            Line(p, QColor(230, 130, 20), 2);
            for (int i = 0; i < 4; ++i) {
                const double a = i * M_PI / 2 + M_PI / 4;
                p.drawLine(c + QPointF(2 * std::cos(a), 2 * std::sin(a)),
                           c + QPointF(5.5 * std::cos(a), 5.5 * std::sin(a)));
            }
            break;
        case Mark::One:
        case Mark::Two:
        case Mark::Three: {
            // One, Two and Three share a single branch and differ only in the dot count.
            const int dots = mark == Mark::One ? 1 : mark == Mark::Two ? 2 : 3;
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            for (int i = 0; i < dots; ++i) {
                // Dots are 4 units apart and centred on c: three dots sit at offsets -4, 0 and 4,
                // two at -2 and 2.
                const double x = c.x() + (i - (dots - 1) / 2.0) * 4;
                p.drawEllipse(QPointF(x, c.y()), 1.6, 1.6);
            }
            break;
        }
    }
}

}  // namespace

QImage DrawPictogram(const Pictogram& pictogram, int size) {
    // Everything left unpainted stays transparent.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // After this scale one grid unit is size/32 pixels; a size of 16 halves every coordinate.
    p.scale(size / kGrid, size / kGrid);
    if (pictogram.condition) {
        Outline(p, QColor(255, 250, 220), 1.5);
        // The diamond's corners touch the grid's edge midpoints, inset by 0.8 so that the 1.5-unit
        // pen stays inside the image.
        p.drawPolygon(QPolygonF({{16, 0.8}, {31.2, 16}, {16, 31.2}, {0.8, 16}}));
        p.save();
        // Translate, scale, translate shrinks the drawing about (16,16): grid point (0,0) lands at
        // (8,8) and (32,32) at (24,24).
        p.translate(16, 16);
        p.scale(0.5, 0.5);
        p.translate(-16, -16);
        DrawThing(p, pictogram.thing);
        p.restore();
    } else {
        DrawThing(p, pictogram.thing);
    }
    // The mark is drawn last, at full grid size, over both plain and condition things.
    DrawMark(p, pictogram.mark);
    return image;
}

}  // namespace ondrel::editor
