#include "ui/modResources.h"

#include "common/TarvoError.h"
#include "startup/modGlobals_App.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

QPixmap splash()
{
    QPixmap pixmap(450, 328);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 328);
    sky.setColorAt(0, QColor(24, 64, 128));
    sky.setColorAt(0.7, QColor(120, 170, 220));
    sky.setColorAt(1, QColor(235, 225, 200));
    p.fillRect(pixmap.rect(), sky);
    // A small aircraft seen from above, climbing to the right.
    p.translate(330, 120);
    p.rotate(-20);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 250));
    QPainterPath body;
    body.addRoundedRect(-60, -7, 120, 14, 7, 7);
    body.addRoundedRect(-12, -55, 24, 110, 6, 6);
    body.addRoundedRect(-58, -20, 12, 40, 4, 4);
    p.drawPath(body.simplified());
    p.resetTransform();
    QFont title(QStringLiteral("Sans Serif"), 26, QFont::Bold);
    p.setFont(title);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRect(24, 200, 402, 50), Qt::AlignLeft | Qt::AlignVCenter, ProgramTitle_Get(0));
    QFont sub(QStringLiteral("Sans Serif"), 12);
    p.setFont(sub);
    p.setPen(QColor(40, 40, 60));
    p.drawText(QRect(26, 250, 400, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Add-on manager for ") + SimulatorName_Get(2));
    return pixmap;
}

struct Resource {
    const char *name;
    QPixmap (*draw)();
};

const Resource kResources[] = {
    {"SPLASH", splash},
};

} // namespace

QPixmap Resource_Bitmap_Load(const QString &name)
{
    for (const Resource &r : kResources)
        if (name == QLatin1String(r.name))
            return r.draw();
    throw TarvoError(326, QStringLiteral("Resource with identifier '%1' not found").arg(name));
}

bool Resource_Bitmap_Exists(const QString &name)
{
    for (const Resource &r : kResources)
        if (name == QLatin1String(r.name))
            return true;
    return false;
}

QStringList Resource_Bitmap_Names()
{
    QStringList names;
    for (const Resource &r : kResources)
        names.append(QString::fromLatin1(r.name));
    return names;
}
