/*
 * Draws small named pictures from vector shapes, with no image files. Each glyph is designed on a
 * grid of 32 by 32 units, and glyphs() maps its name to the function that draws it. Art_Glyph_Draw
 * looks the name up and scales the grid to the wanted rectangle; Art_TaskPicture_Draw puts a glyph
 * and a title on a tinted background. The helpers leave their pen and brush set on the painter, so
 * a drawer that goes on after one must set what it needs itself.
 */
#include "ui/ResourceArt.h"

#include <QApplication>
#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>

namespace {

const QColor ArtInk(45, 50, 60);
const QColor Blue(40, 90, 170);
const QColor ArtGreen(40, 140, 70);
const QColor Red(190, 50, 40);
const QColor Wood(190, 140, 70);
const QColor Paper(252, 252, 248);
const QColor Steel(150, 160, 175);

// The width is in grid units, so strokes grow with the picture. Round joins and caps keep thick,
// short lines from ending in hard corners.
QPen pen(const QColor &color, double width = 1.6)
{
    QPen p(color, width);
    p.setJoinStyle(Qt::RoundJoin);
    p.setCapStyle(Qt::RoundCap);
    return p;
}

// The nose points up, at y 2, and the tail sits near y 28. Drawers that need another direction
// turn the painter before they call this.
void aircraft(QPainter &p, const QColor &color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    QPainterPath path;
    path.addRoundedRect(QRectF(14, 2, 4, 28), 2, 2);
    QPainterPath wing;
    wing.moveTo(2, 16);
    wing.lineTo(14, 12);
    wing.lineTo(18, 12);
    wing.lineTo(30, 16);
    wing.lineTo(30, 19);
    wing.lineTo(2, 19);
    wing.closeSubpath();
    QPainterPath tail;
    tail.addRoundedRect(QRectF(9, 25, 14, 3), 1.5, 1.5);
    // Joining the three parts first makes one filled outline, so antialiased edges do not show
    // where body, wing and tail overlap.
    p.drawPath(path.united(wing).united(tail));
}

void box(QPainter &p, const QRectF &r, const QColor &color)
{
    p.setPen(pen(color.darker(160), 1.4));
    p.setBrush(color);
    p.drawRect(r);
    p.setPen(pen(color.darker(130), 1.2));
    // The line across the box, 30 percent down, suggests a lid. A box with top 15 and height 14
    // has it at y 19.2.
    p.drawLine(QPointF(r.left(), r.top() + r.height() * 0.3), QPointF(r.right(), r.top() + r.height() * 0.3));
}

void arrow(QPainter &p, const QPointF &from, const QPointF &to, const QColor &color, double width = 3)
{
    p.setPen(pen(color, width));
    p.drawLine(from, to);
    const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    const double head = width * 2.4;
    QPainterPath tip;
    tip.moveTo(to + QPointF(std::cos(angle) * head * 0.4, std::sin(angle) * head * 0.4));
    // The two back corners lie 2.5 radians, about 143 degrees, to either side of the direction of
    // the arrow, which puts them behind "to".
    tip.lineTo(to + QPointF(std::cos(angle + 2.5) * head, std::sin(angle + 2.5) * head));
    tip.lineTo(to + QPointF(std::cos(angle - 2.5) * head, std::sin(angle - 2.5) * head));
    tip.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(tip);
}

// The top right corner is cut off by 6 units, so the rectangle must be wider than that.
void document(QPainter &p, const QRectF &r)
{
    QPainterPath page;
    page.moveTo(r.left(), r.top());
    page.lineTo(r.right() - 6, r.top());
    page.lineTo(r.right(), r.top() + 6);
    page.lineTo(r.right(), r.bottom());
    page.lineTo(r.left(), r.bottom());
    page.closeSubpath();
    p.setPen(pen(ArtInk, 1.3));
    p.setBrush(Paper);
    p.drawPath(page);
    p.setPen(pen(QColor(120, 140, 190), 1.3));
    // Text lines start below the cut corner and stop short of the bottom edge. A page from y 2 to
    // y 30 gets them at 11, 15, 19 and 23; 27 is no longer below the limit.
    for (double y = r.top() + 9; y < r.bottom() - 3; y += 4)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

// Builds the wheel as one path: eight teeth joined to a disc, less a hole. With radius 11 the
// teeth reach 12.65 from the centre, the disc 9.35 and the hole 3.85, so the wheel is larger than
// its radius says.
void gear(QPainter &p, const QPointF &c, double radius, const QColor &color)
{
    QPainterPath teeth;
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        QPainterPath tooth;
        // The tooth is laid out around the origin, pointing up. Its inner end, at 0.65 of the
        // radius, lies within the disc's 0.85, so no gap opens between them.
        tooth.addRect(QRectF(-radius * 0.18, -radius * 1.15, radius * 0.36, radius * 0.5));
        QTransform t;
        // QTransform applies the last operation first: the tooth turns about the origin and is
        // then moved to the centre. In the other order it would swing away from the wheel.
        t.translate(c.x(), c.y());
        t.rotateRadians(a);
        teeth = teeth.united(t.map(tooth));
    }
    QPainterPath ring;
    ring.addEllipse(c, radius * 0.85, radius * 0.85);
    QPainterPath hole;
    hole.addEllipse(c, radius * 0.35, radius * 0.35);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // The hole is cut from the path, not painted over, so whatever is behind the wheel shows
    // through.
    p.drawPath(teeth.united(ring).subtracted(hole));
}

// Both variants share one set of shapes and differ only in their three colours. The order matters:
// the hills cover the lower part of the sky.
void scenery(QPainter &p, bool gray)
{
    p.setPen(Qt::NoPen);
    p.setBrush(gray ? QColor(170, 170, 170) : QColor(130, 185, 240));
    p.drawRoundedRect(QRectF(2, 4, 28, 24), 3, 3);
    p.setBrush(gray ? QColor(215, 215, 215) : QColor(255, 220, 90));
    p.drawEllipse(QPointF(23, 10), 3.5, 3.5);
    p.setBrush(gray ? QColor(110, 110, 110) : QColor(70, 145, 70));
    QPainterPath hills;
    hills.moveTo(2, 28);
    hills.lineTo(2, 21);
    hills.lineTo(10, 12);
    hills.lineTo(16, 19);
    hills.lineTo(21, 15);
    hills.lineTo(30, 23);
    hills.lineTo(30, 28);
    hills.closeSubpath();
    p.drawPath(hills);
}

using Drawer = std::function<void(QPainter &)>;

// The table is built at the first call and kept for the life of the program. Callers get a
// reference to that one table, so iterators from separate calls can be compared.
const QHash<QString, Drawer> &glyphs()
{
    static const QHash<QString, Drawer> table = {
        {QStringLiteral("aircraft"), [](QPainter &p) { aircraft(p, Blue); }},
        {QStringLiteral("aircraft-light"), [](QPainter &p) { aircraft(p, QColor(250, 250, 250)); }},
        {QStringLiteral("flynow"),
         [](QPainter &p) {
             p.save();
             // Moving the centre to the origin, turning and moving back rotates the aircraft about
             // the middle of the grid. With y pointing down, 45 degrees is clockwise, so the nose
             // points to the upper right.
             p.translate(16, 16);
             p.rotate(45);
             p.translate(-16, -16);
             aircraft(p, Blue);
             // The streaks behind the tail are given in unturned grid coordinates, so the rotation
             // must be undone first.
             p.restore();
             p.setPen(pen(QColor(120, 160, 220), 1.6));
             p.drawLine(QPointF(3, 22), QPointF(9, 28));
             p.drawLine(QPointF(1, 27), QPointF(5, 31));
             p.drawLine(QPointF(7, 18), QPointF(12, 23));
         }},
        {QStringLiteral("aitraffic"),
         [](QPainter &p) {
             p.save();
             p.scale(0.6, 0.6);
             aircraft(p, Blue);
             // The shift is in scaled units: 22 times 0.6 moves the second aircraft 13.2 units
             // right and down, and its wing tip ends at 31.2, still inside the grid.
             p.translate(22, 22);
             aircraft(p, ArtGreen);
             p.restore();
         }},
        {QStringLiteral("panels"),
         [](QPainter &p) {
             p.setPen(pen(ArtInk, 1.4));
             p.setBrush(QColor(60, 65, 75));
             p.drawRoundedRect(QRectF(2, 6, 28, 20), 3, 3);
             // Both dials are the same drawing, shifted sideways; the needle is drawn last so that
             // it lies on the face.
             for (const double x : {9.5, 22.5}) {
                 p.setPen(pen(QColor(200, 200, 200), 1.2));
                 p.setBrush(QColor(20, 20, 25));
                 p.drawEllipse(QPointF(x, 16), 5.5, 5.5);
                 p.setPen(pen(QColor(255, 170, 40), 1.6));
                 p.drawLine(QPointF(x, 16), QPointF(x + 3, 13));
             }
         }},
        {QStringLiteral("sounds"),
         [](QPainter &p) {
             p.setPen(Qt::NoPen);
             p.setBrush(ArtInk);
             QPainterPath speaker;
             speaker.moveTo(3, 12);
             speaker.lineTo(9, 12);
             speaker.lineTo(17, 4);
             speaker.lineTo(17, 28);
             speaker.lineTo(9, 20);
             speaker.lineTo(3, 20);
             speaker.closeSubpath();
             p.drawPath(speaker);
             // The speaker's brush is still set, so it is switched off before the outlines that
             // follow.
             p.setBrush(Qt::NoBrush);
             p.setPen(pen(Blue, 2));
             // Qt counts arc angles in sixteenths of a degree, from three o'clock and
             // counterclockwise. Starting at -60 and spanning 120 gives a wave that bulges to the
             // right, away from the speaker.
             p.drawArc(QRectF(15, 10, 8, 12), -60 * 16, 120 * 16);
             p.drawArc(QRectF(15, 5, 14, 22), -60 * 16, 120 * 16);
         }},
        {QStringLiteral("texture"),
         [](QPainter &p) {
             const QColor colors[] = {QColor(210, 60, 50), QColor(245, 200, 40), QColor(60, 140, 220), Paper};
             p.setPen(Qt::NoPen);
             // The remainder picks the column and the quotient the row: i = 2 gives x 4 and y 16,
             // the lower left square.
             for (int i = 0; i < 4; ++i)
                 p.fillRect(QRectF(4 + (i % 2) * 12, 4 + (i / 2) * 12, 12, 12), colors[i]);
             p.setPen(pen(ArtInk, 1.4));
             // Without this, the frame would be filled with whatever brush the painter holds and
             // could hide the squares.
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(4, 4, 24, 24));
         }},
        {QStringLiteral("document"), [](QPainter &p) { document(p, QRectF(6, 2, 20, 28)); }},
        {QStringLiteral("scenery"), [](QPainter &p) { scenery(p, false); }},
        {QStringLiteral("scenery-gray"), [](QPainter &p) { scenery(p, true); }},
        {QStringLiteral("install"),
         [](QPainter &p) {
             box(p, QRectF(5, 15, 22, 14), Wood);
             // Drawn after the box, so that the arrow's point, at y 15.88, lies over the box's top
             // edge at 15.
             arrow(p, QPointF(16, 1), QPointF(16, 13), ArtGreen);
         }},
        {QStringLiteral("remove"),
         [](QPainter &p) {
             box(p, QRectF(5, 15, 22, 14), Wood);
             // The end at y 3 leaves room for the head: its point comes to y 0.12, just inside the
             // grid.
             arrow(p, QPointF(16, 14), QPointF(16, 3), Red);
         }},
        {QStringLiteral("import"),
         [](QPainter &p) {
             p.setPen(pen(ArtInk, 1.6));
             p.setBrush(QColor(230, 230, 225));
             QPainterPath tray;
             tray.moveTo(3, 18);
             tray.lineTo(10, 18);
             tray.lineTo(12, 22);
             tray.lineTo(20, 22);
             tray.lineTo(22, 18);
             tray.lineTo(29, 18);
             tray.lineTo(29, 29);
             tray.lineTo(3, 29);
             tray.closeSubpath();
             p.drawPath(tray);
             arrow(p, QPointF(28, 3), QPointF(17, 15), Blue);
         }},
        {QStringLiteral("customize"), [](QPainter &p) { gear(p, QPointF(16, 16), 11, Steel.darker(130)); }},
        {QStringLiteral("configuration"),
         [](QPainter &p) {
             document(p, QRectF(3, 2, 19, 26));
             // The wheel comes second and covers the lower right corner of the page.
             gear(p, QPointF(23, 23), 6.5, Steel.darker(140));
         }},
        {QStringLiteral("addons"),
         [](QPainter &p) {
             box(p, QRectF(3, 18, 14, 11), Wood);
             // The lower boxes overlap by two units, and the later one hides the edge of the
             // first. The slightly different shades keep the three apart.
             box(p, QRectF(15, 18, 14, 11), Wood.lighter(110));
             box(p, QRectF(9, 6, 14, 11), Wood.darker(105));
         }},
        {QStringLiteral("installed"),
         [](QPainter &p) {
             box(p, QRectF(3, 12, 20, 16), Wood);
             p.setPen(pen(ArtGreen, 3.2));
             // box() left its wood brush set, and drawPath fills even an open path, so the tick
             // would become a filled triangle.
             p.setBrush(Qt::NoBrush);
             QPainterPath check;
             check.moveTo(17, 10);
             check.lineTo(21, 15);
             check.lineTo(30, 3);
             p.drawPath(check);
         }},
        {QStringLiteral("cabinet"),
         [](QPainter &p) {
             p.setPen(pen(ArtInk, 1.4));
             p.setBrush(Steel);
             p.drawRoundedRect(QRectF(6, 2, 20, 28), 2, 2);
             // The step of 9.5 leaves a gap of 2 between drawers 7.5 high.
             for (const double y : {4.0, 13.5, 23.0}) {
                 p.setBrush(Steel.lighter(115));
                 p.drawRect(QRectF(8, y, 16, 7.5));
                 p.setBrush(ArtInk);
                 p.drawRect(QRectF(13, y + 2.5, 6, 2));
             }
         }},
        {QStringLiteral("history"),
         [](QPainter &p) {
             p.setPen(pen(ArtInk, 1.8));
             p.setBrush(Paper);
             p.drawEllipse(QPointF(16, 16), 13, 13);
             p.setPen(pen(Blue, 2.4));
             p.drawLine(QPointF(16, 16), QPointF(16, 7));
             p.drawLine(QPointF(16, 16), QPointF(22, 19));
         }},
        {QStringLiteral("help"),
         [](QPainter &p) {
             p.setPen(Qt::NoPen);
             p.setBrush(Blue);
             p.drawEllipse(QPointF(16, 16), 14, 14);
             QFont font = QApplication::font();
             // The pixel size counts in grid units here, because the painter is already scaled;
             // the question mark therefore grows with its disc.
             font.setPixelSize(22);
             font.setBold(true);
             p.setFont(font);
             p.setPen(Qt::white);
             p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("?"));
         }},
        {QStringLiteral("exit"),
         [](QPainter &p) {
             p.setPen(pen(ArtInk, 1.4));
             p.setBrush(Wood);
             p.drawRect(QRectF(4, 3, 14, 26));
             p.setBrush(ArtInk);
             p.drawEllipse(QPointF(15, 17), 1.3, 1.3);
             // The arrow starts inside the door and is drawn last, so it crosses the door's right
             // edge at x 18.
             arrow(p, QPointF(15, 16), QPointF(30, 16), Red, 2.6);
         }},
        {QStringLiteral("wizard"),
         [](QPainter &p) {
             p.setPen(pen(ArtInk, 3));
             p.drawLine(QPointF(5, 28), QPointF(20, 13));
             p.setPen(pen(Paper, 3));
             // Repeats the last stretch of the stick in a light colour, so it must follow the dark
             // line.
             p.drawLine(QPointF(18, 15), QPointF(20, 13));
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(250, 190, 30));
             QPainterPath star;
             // Ten corners, 36 degrees apart, alternate between the outer radius 8 and the inner
             // 3.2, which makes five points. The first angle is straight up, so the star starts at
             // (23, 1).
             for (int i = 0; i < 10; ++i) {
                 const double r = i % 2 ? 3.2 : 8;
                 const double a = -M_PI / 2 + i * M_PI / 5;
                 const QPointF pt(23 + r * std::cos(a), 9 + r * std::sin(a));
                 i == 0 ? star.moveTo(pt) : star.lineTo(pt);
             }
             star.closeSubpath();
             p.drawPath(star);
         }},
        {QStringLiteral("zip"),
         [](QPainter &p) {
             box(p, QRectF(4, 6, 24, 20), QColor(240, 200, 90));
             p.setPen(Qt::NoPen);
             p.setBrush(ArtInk);
             // Gives five teeth, at y 8, 11.5, 15, 18.5 and 22; the next, 25.5, would run into the
             // bottom edge of the box.
             for (double y = 8; y < 25; y += 3.5)
                 p.drawRect(QRectF(15, y, 3, 1.8));
         }},
        {QStringLiteral("delete"),
         [](QPainter &p) {
             p.setPen(pen(Red, 5));
             p.drawLine(QPointF(8, 8), QPointF(24, 24));
             p.drawLine(QPointF(24, 8), QPointF(8, 24));
         }},
        {QStringLiteral("report"),
         [](QPainter &p) {
             document(p, QRectF(4, 2, 20, 26));
             p.setPen(pen(ArtInk, 2.2));
             // The partly transparent glass lets the page's lines show through.
             p.setBrush(QColor(220, 235, 250, 200));
             p.drawEllipse(QPointF(20, 20), 6, 6);
             p.drawLine(QPointF(24.5, 24.5), QPointF(29.5, 29.5));
         }},
        {QStringLiteral("magnifier"),
         [](QPainter &p) {
             p.setPen(pen(ArtInk, 3));
             p.setBrush(QColor(200, 225, 245));
             p.drawEllipse(QPointF(13, 13), 9, 9);
             p.setPen(pen(ArtInk, 5));
             p.drawLine(QPointF(20, 20), QPointF(29, 29));
         }},
        {QStringLiteral("clipboard"),
         [](QPainter &p) {
             box(p, QRectF(5, 4, 22, 26), Wood);
             p.setPen(pen(ArtInk, 1.2));
             p.setBrush(Paper);
             p.drawRect(QRectF(8, 8, 16, 19));
             // The clip is drawn after the sheet, so that it lies over the top of the board.
             p.setBrush(Steel);
             p.drawRect(QRectF(11, 2, 10, 5));
             for (const double y : {13.0, 17.0, 21.0})
                 p.drawLine(QPointF(11, y), QPointF(21, y));
         }},
        {QStringLiteral("trash"),
         [](QPainter &p) {
             p.setPen(pen(ArtInk, 1.4));
             p.setBrush(Steel.lighter(110));
             QPainterPath can;
             can.moveTo(7, 9);
             can.lineTo(25, 9);
             can.lineTo(23, 30);
             can.lineTo(9, 30);
             can.closeSubpath();
             p.drawPath(can);
             // The lid covers the can's upper edge at y 9, and the handle then stands on the lid.
             p.drawRect(QRectF(5, 5, 22, 4));
             p.drawRect(QRectF(13, 2, 6, 3));
             for (const double x : {12.0, 16.0, 20.0})
                 p.drawLine(QPointF(x, 13), QPointF(x, 26));
         }},
    };
    return table;
}

} // namespace

// Draws the named glyph stretched to fill the rectangle; one that is not square distorts it. An
// unknown name draws nothing and leaves the painter as it was.
void Art_Glyph_Draw(QPainter &painter, const QString &glyph, const QRectF &rect)
{
    const auto it = glyphs().constFind(glyph);
    if (it == glyphs().constEnd())
        return;
    // Saved so that the caller gets back its transform, pen, brush, font and render hints, which
    // the drawers change freely.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.topLeft());
    // Scaling after the move keeps the rectangle's corner as the origin. A rectangle 64 wide
    // doubles the grid, so x 16 lands 32 from its left edge.
    painter.scale(rect.width() / 32.0, rect.height() / 32.0);
    (*it)(painter);
    painter.restore();
}

// Lays out glyph and title by shares of the rectangle, so the picture can be drawn at different
// sizes. With an unknown glyph the background and title still appear.
void Art_TaskPicture_Draw(QPainter &painter, const QString &glyph, const QString &title, const QRectF &rect,
                          const QColor &tint)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(rect.topLeft(), rect.bottomLeft());
    background.setColorAt(0, tint.lighter(170));
    background.setColorAt(1, tint.lighter(115));
    painter.fillRect(rect, background);
    // Taking the shorter side keeps the glyph square and inside a narrow rectangle. In one of 100
    // by 100 it is 62 wide and spans y 8 to 70, clear of the title's band from 76 to 96.
    const double side = qMin(rect.width(), rect.height()) * 0.62;
    Art_Glyph_Draw(painter, glyph, QRectF(rect.center().x() - side / 2, rect.top() + rect.height() * 0.08, side, side));
    QFont font = QApplication::font();
    // The title takes a tenth of the height but never less than 10 pixels: a height of 200 gives
    // 20, and a height of 80 gives 10 instead of 8.
    font.setPixelSize(qMax(10, int(rect.height() * 0.1)));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(tint.darker(250));
    painter.drawText(QRectF(rect.left(), rect.bottom() - rect.height() * 0.24, rect.width(), rect.height() * 0.2),
                     Qt::AlignCenter, title);
    painter.restore();
}
