// Pictures of the picture windows: the viewer with a picture larger than its area.
#include "Screenshots.h"

#include "pictures/frmImage_ScrollView.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTest>

namespace {

// A photo-like scene: sky, hills, a runway and an aircraft.
QPixmap scene(int width, int height)
{
    QPixmap picture(width, height);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height * 0.6);
    sky.setColorAt(0, QColor(40, 90, 170));
    sky.setColorAt(1, QColor(190, 215, 240));
    p.fillRect(picture.rect(), sky);
    QPainterPath hills;
    hills.moveTo(0, height);
    hills.lineTo(0, height * 0.6);
    hills.cubicTo(width * 0.3, height * 0.45, width * 0.6, height * 0.7, width, height * 0.55);
    hills.lineTo(width, height);
    hills.closeSubpath();
    p.fillPath(hills, QColor(80, 130, 70));
    p.fillRect(QRectF(0, height * 0.78, width, height * 0.08), QColor(70, 70, 75));
    p.setPen(QPen(Qt::white, 6, Qt::DashLine));
    p.drawLine(QPointF(0, height * 0.82), QPointF(width, height * 0.82));
    p.translate(width * 0.45, height * 0.3);
    p.setPen(QPen(QColor(30, 30, 40), 3));
    p.setBrush(QColor(235, 235, 240));
    p.drawRoundedRect(QRectF(-220, -22, 440, 44), 22, 22);
    QPainterPath wing;
    wing.moveTo(-40, 0);
    wing.lineTo(-120, 160);
    wing.lineTo(-60, 160);
    wing.lineTo(80, 0);
    wing.closeSubpath();
    p.drawPath(wing);
    p.drawRect(QRectF(160, -110, 40, 100));
    return picture;
}

} // namespace

TARVO_SCREENSHOT(frmImage_ScrollView)
{
    auto *w = shot.own(new frmImage_ScrollView);
    w->stdpicImage = scene(1280, 900);
    w->Form_PrepareToShow();
    shot.show(w, 760, 520);
    shot.save("frmImage_ScrollView", w);
    // The picture's menu, as a right click on it opens it.
    const QPoint onPicture = w->imagePreview->mapTo(w, QPoint(30, 20));
    shot.saveWithPopupOpenedBy("frmImage_ScrollView_Menu", w, onPicture,
                               [&] { QTest::mouseClick(w->imagePreview, Qt::RightButton, {}, QPoint(30, 20)); });
}

// A stock aircraft's shipped thumbnail, as the viewer shows it.
TARVO_SCREENSHOT(frmImage_ScrollView_Thumbnail)
{
    auto *w = shot.own(new frmImage_ScrollView);
    w->stdpicImage = QPixmap(QStringLiteral(":/pictures/Images/C1720.jpg"));
    w->Form_PrepareToShow();
    shot.show(w, 640, 429);
    shot.save("frmImage_ScrollView_Thumbnail", w);
}
