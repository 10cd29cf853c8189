/*
 * Paints the small bar icons at run time with QPainter. FlipBarPicture_Get compares the given name
 * with the strings returned by the public name functions and calls the matching drawing helper.
 * Each helper starts from the same transparent canvas and draws its lines in one shared ink
 * colour. Nothing is cached, so each call paints a new pixmap, which needs a running
 * QGuiApplication.
 */
#include "ui/modFlipBarPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor FlipBarInk(40, 60, 110);

QPixmap canvas()
{
    QPixmap image(16, 16);
    // A new QPixmap has undefined content, so it must be filled before anything is painted on it.
    image.fill(Qt::transparent);
    return image;
}

QPixmap chevron(bool up)
{
    QPixmap image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(FlipBarInk, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Two strokes 5 pixels apart. Up: arms end at y 6 and 11, tips at 2 and 7; down: arms at 10
    // and 5, tips at 14 and 9.
    for (int offset : {0, 5}) {
        const int y = up ? 6 + offset : 10 - offset;
        const int tip = up ? y - 4 : y + 4;
        p.drawPolyline(QPolygon({QPoint(3, y), QPoint(8, tip), QPoint(13, y)}));
    }
    return image;
}

QPixmap flipBarMagnifier()
{
    QPixmap image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(FlipBarInk, 2));
    p.setBrush(QColor(220, 235, 255));
    p.drawEllipse(QRectF(2, 2, 8, 8));
    // The lens edge lies near (8.8, 8.8) on the diagonal; the wide round cap closes the gap to the
    // handle's start.
    p.setPen(QPen(FlipBarInk, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(14, 14));
    return image;
}

QPixmap funnel()
{
    QPixmap image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(FlipBarInk, 1.2));
    p.setBrush(QColor(250, 210, 90));
    QPainterPath path;
    path.moveTo(1.5, 2);
    path.lineTo(14.5, 2);
    path.lineTo(9.5, 8);
    path.lineTo(9.5, 14);
    path.lineTo(6.5, 12.5);
    path.lineTo(6.5, 8);
    path.closeSubpath();
    p.drawPath(path);
    return image;
}

QPixmap status()
{
    // Three rows with a tick, a cross and a dot: states of a list.
    QPixmap image = canvas();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor marks[] = {QColor(30, 140, 50), QColor(190, 40, 40), QColor(90, 90, 90)};
    for (int row = 0; row < 3; ++row) {
        // Rows start at y 2, 7 and 12, so the last dot ends exactly at the canvas edge, 16.
        const int y = 2 + row * 5;
        // Reset in each row, because the pen left by the previous row's line would outline the
        // dot.
        p.setPen(Qt::NoPen);
        p.setBrush(marks[row]);
        p.drawEllipse(QRectF(1, y, 4, 4));
        p.setPen(QPen(FlipBarInk, 1.5));
        p.drawLine(QPointF(7, y + 2), QPointF(15, y + 2));
    }
    return image;
}

} // namespace

QString FlipBarPicture_ChevronUp()
{
    return QStringLiteral("CHEVRONUP_16X16");
}

QString FlipBarPicture_ChevronDown()
{
    return QStringLiteral("CHEVRONDOWN_16X16");
}

QString FlipBarPicture_Search()
{
    return QStringLiteral("FLIPBARSEARCH16X16X256");
}

QString FlipBarPicture_Filter()
{
    return QStringLiteral("FLIPBARFILTER16X16X256");
}

QString FlipBarPicture_Status()
{
    return QStringLiteral("FLIPBARSTATUS16X16X256");
}

QPixmap FlipBarPicture_Get(const QString &name)
{
    if (name == FlipBarPicture_ChevronUp())
        return chevron(true);
    if (name == FlipBarPicture_ChevronDown())
        return chevron(false);
    if (name == FlipBarPicture_Search())
        return flipBarMagnifier();
    if (name == FlipBarPicture_Filter())
        return funnel();
    if (name == FlipBarPicture_Status())
        return status();
    return QPixmap();
}
